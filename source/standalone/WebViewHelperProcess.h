#pragma once

/** The start of every Veltrim process, before JUCE runs. JUCE's web browser (information
    windows, the code editor's help) runs WebKit in a helper: the program starts itself again
    with --juce-gtkwebkitfork-child, and WebKit's own processes are started from that helper.

    The helper must never outlive the program, however the program ends: it would keep running
    with the copy of the program's JACK connection it inherited, and the JACK server would wait
    on a client that is gone. So the helper asks the kernel to kill it when the program dies,
    and closes every descriptor it inherited but its standard streams and the two pipes it talks
    through, so that neither it nor the WebKit processes it starts hold the program's files.

    Called first thing in main(), on the main thread, before any other thread exists.
*/
namespace WebViewHelperProcess
{
    /** In the helper, prepares it as above. In the program, notes its process id in the
        environment, which the helper inherits, so that the helper can tell that the program
        that started it is still there.
    */
    void prepare (int argc, char* argv[]);
}
