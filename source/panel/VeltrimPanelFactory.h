#pragma once

/** Makes every processor create the instrument panel (or, for instruments that ask for it,
    the generic parameter editor) as its editor. Call once at start-up, on the message thread.
*/
void installVeltrimPanel();

/** Makes every processor create a plain, empty editor of 400 x 300 instead, for programs that
    host an instrument without showing its panel. Message thread, at start-up.
*/
void installPlaceholderEditor();
