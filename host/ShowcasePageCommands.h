#pragma once

namespace host {

class ScriptRunner;

// Adds the command that opens a showcase page in place of the running scene:
//   showcase shelf     the shelf page: item shelves, page dots and buttons
//   showcase layout    the layout page: a generated layout playing its timeline animations
// The page is shown from the next frame on.
void addShowcasePageCommands(ScriptRunner& runner);

}  // namespace host
