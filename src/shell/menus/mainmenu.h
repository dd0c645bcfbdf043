#pragma once

class TForm1;

namespace menus {

// Gives the main window its menu bar, above the pages: every command of the program,
// grouped as a librarian looks for them, each with an access key and the daily ones
// with a shortcut. The context menus keep their entries too.
void attachMainMenu(TForm1& window);

} // namespace menus
