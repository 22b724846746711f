#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A row of level meters, mono meters and stereo pairs, laid out from a configuration: one
    entry per group, 1 for a mono meter, 2 for a stereo pair (other entries make no meter).
    Meters are numbered by channel in configuration order, a pair's left meter first.
    Message thread.
*/
class VUComponent : public juce::Component
{
public:
    explicit VUComponent (const juce::Array<int>& configuration);
    ~VUComponent() override;

    /** Shows the level on the meter; an index that names no meter is ignored. */
    void setMeterLevel (int meterIndex, float level);

    int getNumMeters() const noexcept { return meters.size(); }

    void resized() override;

    /** One vertical bar with its scale, its dB marks and a clip light. A level of 1 or more
        lights the clip light until a click on the meter clears it. Only the rows between the
        previous and the new level are repainted, and any repaint draws the whole current bar.
    */
    class VUMeter : public juce::Component
    {
    public:
        enum Type
        {
            mono = 1,
            stereoLeft = 2,
            stereoRight = 3
        };

        explicit VUMeter (int meterType);
        ~VUMeter() override;

        /** Maps the level (1.0 and above clip) to the bar's top row; a negative level changes
            nothing.
        */
        void setLevel (float newLevel);

        /** The pixel row of the bar's top for the level, as setLevel would show it. */
        int levelToRow (float newLevel) const;

        int getLevelRow() const noexcept { return levelY; }
        int getBottomRow() const noexcept { return bottomY; }
        bool isClipLightOn() const noexcept { return clipped; }
        juce::Rectangle<int> getBarArea() const;
        juce::Rectangle<int> getClipLightArea() const;

        /** The rows of the marks "+3", "0", "-3", "-10", "-20" and "-40". */
        const std::array<int, 6>& getZoneRows() const noexcept { return zoneY; }

        /** The meter whose clip light this one shares (the left meter of a stereo pair). */
        void setClipLightPartner (VUMeter* partner) noexcept { clipLightPartner = partner; }
        void clearClipLight();

        void mouseDown (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;
        void resized() override;

        const int meterType;

    private:
        int getBarX() const noexcept;
        void renderBackground();

        float level = 0.0f;
        bool clipped = false;
        static constexpr std::array<float, 5> levelThresholds { 0.9f, 0.639f, 0.28458f, 0.09f, 0.009f };
        const int clipHeight = 2, topMargin = 5;
        int bottomY = 0, meterLength = 0, barX = 0, barWidth = 0;
        std::array<int, 6> zoneY {};
        int levelY = 0, previousLevelY = 0;
        juce::ColourGradient meterGradient;
        const juce::Colour clipColour { juce::Colours::red };
        juce::Image meterImage;
        VUMeter* clipLightPartner = nullptr;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VUMeter)
    };

    VUMeter* getMeter (int meterIndex) const noexcept { return meters[meterIndex]; }

private:
    juce::OwnedArray<VUMeter> meters;
    juce::Array<int> meterConfig;
    int numGroups = 0;
    int totalChannels = 0;
    float totalUnits = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VUComponent)
};
