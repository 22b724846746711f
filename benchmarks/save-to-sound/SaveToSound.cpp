// veltrim_save_to_sound: how long a saved instrument takes to sound, and how long the program is
// silent between the old sound and the new one, measured on the program's JACK output.
//
//   veltrim_save_to_sound INSTRUMENT.csd SAVES
//
// The program plays INSTRUMENT.csd (a sine whose level is the line's range value "0.4"). Each save
// writes the file with the other of two levels (0.4, 0.2), as an editor does (a new file renamed
// over the old), at a JACK frame time taken at the rename. The tool listens to the program's first
// output port and finds, after each save, the first frame of the new level and the longest run of
// digital silence between the two sounds. One line per save, then the medians and the worst:
//
//   save 1: save-to-sound 154.2 ms, silence 0.7 ms
//   save-to-sound median 150.3 worst 201.0 ms
//   silence median 0.7 worst 1.4 ms
//
// A program that closes its JACK client on a rebuild loses the tool's connection; the tool makes
// it again when the new client appears, so that its time counts as silence too.

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
    struct Recorder
    {
        jack_client_t* client = nullptr;
        jack_port_t* port = nullptr;
        std::vector<float> samples = std::vector<float> (48000 * 600);
        std::atomic<long> written { 0 };
        std::atomic<jack_nframes_t> firstFrame { 0 }; // JACK frame time of samples[0]

        static int process (jack_nframes_t numFrames, void* data)
        {
            auto& recorder = *static_cast<Recorder*> (data);
            const auto* in = static_cast<const float*> (jack_port_get_buffer (recorder.port, numFrames));
            const long start = recorder.written.load();

            if (start == 0)
                recorder.firstFrame.store (jack_last_frame_time (recorder.client));

            const long count = std::min ((long) numFrames, (long) recorder.samples.size() - start);

            for (long i = 0; i < count; ++i)
                recorder.samples[(size_t) (start + i)] = in[i];

            recorder.written.store (start + count);
            return 0;
        }

        /** The index of the sample that JACK plays at the frame time. */
        long indexOf (jack_nframes_t frameTime) const { return (long) (jack_nframes_t) (frameTime - firstFrame.load()); }

        float peak (long from, long count) const
        {
            float result = 0.0f;

            for (long i = std::max (0L, from); i < std::min (from + count, written.load()); ++i)
                result = std::max (result, std::abs (samples[(size_t) i]));

            return result;
        }
    };

    std::string readFile (const std::string& path)
    {
        std::ifstream in (path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool writeAsAnEditorDoes (const std::string& path, const std::string& text)
    {
        const auto temporary = path + ".saving";

        {
            std::ofstream out (temporary, std::ios::binary | std::ios::trunc);
            out << text;

            if (! out)
                return false;
        }

        return std::rename (temporary.c_str(), path.c_str()) == 0;
    }

    bool waitFor (const std::function<bool()>& condition, double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);

        while (! condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;

            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }

        return true;
    }

    double median (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        const auto n = values.size();
        return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0);
    }
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: veltrim_save_to_sound INSTRUMENT.csd SAVES\n");
        return 2;
    }

    const std::string path = argv[1];
    const int saves = std::atoi (argv[2]);
    const std::string original = readFile (path);
    const std::string levels[] = { "0.4", "0.2" };
    const auto levelAt = original.find ("range(0, 1, 0.4)");

    if (levelAt == std::string::npos || saves < 1)
    {
        std::fprintf (stderr, "veltrim_save_to_sound: %s has no line with range(0, 1, 0.4)\n", path.c_str());
        return 2;
    }

    Recorder recorder;
    jack_status_t status {};
    recorder.client = jack_client_open ("save-to-sound", JackNoStartServer, &status);

    if (recorder.client == nullptr)
    {
        std::fprintf (stderr, "veltrim_save_to_sound: no JACK server\n");
        return 1;
    }

    const double rate = jack_get_sample_rate (recorder.client);
    recorder.port = jack_port_register (recorder.client, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback (recorder.client, Recorder::process, &recorder);
    jack_activate (recorder.client);

    // A program that reopens its device on a rebuild comes back as a new client: the tool
    // connects to it again as soon as it sees it (within a few milliseconds, which then count
    // as silence).
    const auto connectToProgram = [&recorder]
    {
        if (jack_port_connected (recorder.port) > 0)
            return true;

        const char** outputs = jack_get_ports (recorder.client, "^JUCEJack[^:]*:out_1$", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
        const bool connected = outputs != nullptr && jack_connect (recorder.client, outputs[0], jack_port_name (recorder.port)) == 0;

        if (outputs != nullptr)
            jack_free (outputs);

        return connected;
    };

    if (! connectToProgram())
    {
        std::fprintf (stderr, "veltrim_save_to_sound: the program's output port was not found\n");
        return 1;
    }

    const long window = (long) (rate / 200.0); // 5 ms: two periods of the 440 Hz sine
    const auto steadyAt = [&] (float level)
    {
        return waitFor ([&]
                        {
            connectToProgram();
            return std::abs (recorder.peak (recorder.written.load() - 4 * window, 4 * window) - level) < 0.01f; },
                        10.0);
    };

    if (! steadyAt (0.4f))
    {
        std::fprintf (stderr, "veltrim_save_to_sound: the program does not play the instrument at level 0.4\n");
        return 1;
    }

    std::vector<double> toSound, silences;
    int failures = 0;

    for (int save = 1; save <= saves; ++save)
    {
        const float oldLevel = save % 2 == 1 ? 0.4f : 0.2f;
        const float newLevel = save % 2 == 1 ? 0.2f : 0.4f;
        auto text = original;
        text.replace (levelAt + 12, 3, levels[save % 2]);

        // Saves fall at every phase of the program's 200 ms file watch.
        std::this_thread::sleep_for (std::chrono::milliseconds (700 + (save * 37) % 200));

        if (! writeAsAnEditorDoes (path, text))
        {
            std::fprintf (stderr, "veltrim_save_to_sound: cannot write %s\n", path.c_str());
            return 1;
        }

        const long savedAt = recorder.indexOf (jack_frame_time (recorder.client));

        if (! steadyAt (newLevel))
        {
            std::printf ("save %d: the new sound did not come within 10 s\n", save);
            ++failures;
            continue;
        }

        // Everything from the first stretch of 20 ms at the new level on is the new sound.
        const long end = recorder.written.load();
        long steady = savedAt;

        while (steady < end && std::abs (recorder.peak (steady, 4 * window) - newLevel) >= 0.01f)
            steady += window / 8;

        // The longest run of digital silence from the save to the steady new sound.
        const auto isSilent = [&recorder] (long i)
        { return std::abs (recorder.samples[(size_t) i]) < 1.0e-5f; };
        long longest = 0, run = 0;

        for (long i = savedAt; i < steady; ++i)
        {
            run = isSilent (i) ? run + 1 : 0;
            longest = std::max (longest, run);
        }

        // The new sound's first frame: the first one past the middle of the two levels when it
        // is the louder, else the first one after the old sound's last loud frame; either way
        // at the start of the sound it belongs to, after any silence, within a quarter period.
        const float middle = (oldLevel + newLevel) / 2.0f;
        long newStart = savedAt;

        if (newLevel > oldLevel)
        {
            while (newStart < steady && std::abs (recorder.samples[(size_t) newStart]) <= middle)
                ++newStart;

            for (long back = 0; back < window / 8 && newStart > savedAt && ! isSilent (newStart - 1); ++back)
                --newStart;
        }
        else
        {
            for (long i = savedAt; i < steady; ++i)
                if (std::abs (recorder.samples[(size_t) i]) > middle)
                    newStart = i + 1;

            // Past the old sound's last quarter period, and past the silence after it.
            for (long tail = 0; tail < window / 8 && newStart < steady && ! isSilent (newStart); ++tail)
                ++newStart;

            while (newStart < steady && isSilent (newStart))
                ++newStart;
        }

        const double saveToSound = 1000.0 * (double) (newStart - savedAt) / rate;
        const double silence = 1000.0 * (double) longest / rate;
        toSound.push_back (saveToSound);
        silences.push_back (silence);
        std::printf ("save %d: save-to-sound %.1f ms, silence %.1f ms\n", save, saveToSound, silence);
        std::fflush (stdout);
    }

    writeAsAnEditorDoes (path, original);
    jack_client_close (recorder.client);

    if (toSound.empty())
        return 1;

    std::printf ("save-to-sound median %.1f worst %.1f ms\n", median (toSound), *std::max_element (toSound.begin(), toSound.end()));
    std::printf ("silence median %.1f worst %.1f ms\n", median (silences), *std::max_element (silences.begin(), silences.end()));
    return failures == 0 ? 0 : 1;
}
