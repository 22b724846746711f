#pragma once

/** Makes every processor create the instrument panel (or, for instruments that ask for it,
    the generic parameter editor) as its editor. Call once at start-up, on the message thread.
*/
void installVeltrimPanel();
