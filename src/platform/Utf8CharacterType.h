#pragma once

// Qt reads and writes file names and terminal text as UTF-8 whatever the locale says. Under a
// locale whose character set is not UTF-8 ("C", as after a bare `su -` or in a cron job) Qt 6.8
// says so in four lines on standard error at every start before it switches over; Qt 6.4 switched
// without a word. Made before anything of Qt's: the same switch, in the environment Qt then
// reads, so that the clock's answers to a terminal stay its own. The other categories of the
// locale (messages, dates) stay as the user set them.
void useUtf8CharacterType();
