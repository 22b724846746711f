#include "VeltrimGuiHelpers.h"

namespace
{
    ModalBoxHook& modalBoxHook()
    {
        static ModalBoxHook hook;
        return hook;
    }
}

void setModalBoxHook (ModalBoxHook hook)
{
    modalBoxHook() = std::move (hook);
}

int showModalBox (const juce::String& title, const juce::String& message,
                  const juce::StringArray& buttons, juce::LookAndFeel* lookAndFeel)
{
    if (auto& hook = modalBoxHook())
        return hook (title, message, buttons);

    juce::AlertWindow window (title, message, juce::MessageBoxIconType::WarningIcon);

    if (lookAndFeel != nullptr)
        window.setLookAndFeel (lookAndFeel);

    for (int i = 0; i < buttons.size(); ++i)
        window.addButton (buttons[i], i + 1);

    const auto result = window.runModalLoop();
    window.setLookAndFeel (nullptr);
    return result;
}

void showAlert (const juce::String& message, juce::LookAndFeel* lookAndFeel)
{
    showModalBox ("Veltrim Message", message, { "Ok" }, lookAndFeel);
}

void fillMenuWithFiles (juce::PopupMenu& menu, juce::Array<juce::File>& files,
                        const juce::String& folder, const juce::String& wildcard)
{
    const juce::File directory (folder);

    if (directory.isDirectory())
        files.addArray (directory.findChildFiles (juce::File::findFiles, true, wildcard));

    for (int i = 0; i < files.size(); ++i)
        menu.addItem (100 + i, files.getReference (i).getFileNameWithoutExtension(), true, false);
}

//==============================================================================
juce::Colour getDarkBackgroundColour()
{
    return juce::Colour (StandardColourValues::darkBackground);
}
juce::Colour getSurfaceColour()
{
    return juce::Colour (StandardColourValues::surface);
}
juce::Colour getMidGreyColour()
{
    return juce::Colour (StandardColourValues::midGrey);
}
juce::Colour getDeepBackgroundColour()
{
    return getDarkBackgroundColour().darker (0.4f);
}
juce::Colour getFaintOutlineColour()
{
    return getMidGreyColour().withMultipliedAlpha (0.2f);
}
float getOutlineThickness()
{
    return 1.0f;
}

juce::Font getWidgetTextFont()
{
    return juce::Font ("Verdana", 11.5f, juce::Font::bold);
}
juce::Font getHeadingFont()
{
    return juce::Font ("Helvetica", 12.5f, juce::Font::bold);
}
juce::Font getReadoutFont()
{
    return juce::Font ("Helvetica", 11.5f, juce::Font::bold);
}
juce::Font getSmallPlainFont()
{
    return juce::Font ("Helvetica", 10.0f, juce::Font::plain);
}
