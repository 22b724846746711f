#pragma once

#include <juce_core/juce_core.h>

#include <jack/jack.h>

#include <atomic>
#include <vector>

namespace standalone_test
{
    /** Another program on the JACK server, made with JACK's own API: a recorder with one input
        port that keeps what reaches it (up to a minute), for tests that listen to the program
        or see whether a connection to it survives. Message thread, except the process callback.
    */
    class JackRecorder
    {
    public:
        explicit JackRecorder (const char* name = "recorder")
            : samples ((size_t) 48000 * 60)
        {
            jack_status_t status {};
            client = jack_client_open (name, JackNoStartServer, &status);

            if (client == nullptr)
                return;

            port = jack_port_register (client, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
            jack_set_process_callback (client, process, this);
            jack_activate (client);
        }

        ~JackRecorder()
        {
            if (client != nullptr)
                jack_client_close (client);
        }

        bool isOpen() const noexcept { return client != nullptr && port != nullptr; }
        double getSampleRate() const { return client != nullptr ? (double) jack_get_sample_rate (client) : 0.0; }
        juce::String getPortName() const { return juce::String::fromUTF8 (jack_port_name (port)); }

        /** The program's first output port (its JUCE client's out_1), or empty. */
        juce::String findProgramOutput() const
        {
            juce::String found;

            if (const char** ports = jack_get_ports (client, "^JUCEJack[^:]*:out_1$", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput))
            {
                found = juce::String::fromUTF8 (ports[0]);
                jack_free (ports);
            }

            return found;
        }

        bool connectFrom (const juce::String& source) { return jack_connect (client, source.toRawUTF8(), getPortName().toRawUTF8()) == 0; }
        bool disconnect (const juce::String& source, const juce::String& destination)
        {
            return jack_disconnect (client, source.toRawUTF8(), destination.toRawUTF8()) == 0;
        }

        /** True when the two ports are connected. */
        bool areConnected (const juce::String& source, const juce::String& destination) const
        {
            auto* sourcePort = jack_port_by_name (client, source.toRawUTF8());
            return sourcePort != nullptr && jack_port_connected_to (sourcePort, destination.toRawUTF8()) != 0;
        }

        /** How many frames have arrived so far. */
        int getFramesRecorded() const noexcept { return written.load(); }

        /** The frames from the position on (up to what has arrived). */
        std::vector<float> getFrames (int from, int count) const
        {
            const int end = juce::jmin (from + count, written.load());
            return from < end ? std::vector<float> (samples.begin() + from, samples.begin() + end) : std::vector<float>();
        }

        /** The peak of the newest frames. */
        float getRecentPeak (int frames = 2048) const
        {
            const int end = written.load();
            float peak = 0.0f;

            for (int i = juce::jmax (0, end - frames); i < end; ++i)
                peak = juce::jmax (peak, std::abs (samples[(size_t) i]));

            return peak;
        }

    private:
        static int process (jack_nframes_t numFrames, void* data)
        {
            auto& recorder = *static_cast<JackRecorder*> (data);
            const auto* in = static_cast<const float*> (jack_port_get_buffer (recorder.port, numFrames));
            const int start = recorder.written.load();
            const int count = juce::jmin ((int) numFrames, (int) recorder.samples.size() - start);

            for (int i = 0; i < count; ++i)
                recorder.samples[(size_t) (start + i)] = in[i];

            recorder.written.store (start + count);
            return 0;
        }

        jack_client_t* client = nullptr;
        jack_port_t* port = nullptr;
        std::vector<float> samples;
        std::atomic<int> written { 0 };

        JUCE_DECLARE_NON_COPYABLE (JackRecorder)
    };
} // namespace standalone_test
