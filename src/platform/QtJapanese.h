#pragma once

class QCoreApplication;

// Qt's own dialogs (the colour dialog, the buttons of message boxes) speak Japanese like the rest
// of the program, whatever the user's locale, where Qt's Japanese translations are installed.
void speakJapaneseInQtDialogs(QCoreApplication &app);
