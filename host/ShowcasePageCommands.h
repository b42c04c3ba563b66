#pragma once

namespace host {

class ScriptRunner;

// Adds the command that opens a showcase page in place of the running scene:
//   showcase shelf     the shelf page: item shelves, page dots and buttons
//   showcase paint     the paint page: a canvas, paint pots, brushes, eraser and undo
//   showcase girls     the four girls at full length and a shelf of wardrobe icons
//   showcase layout    the layout page: a generated layout playing its timeline animations
//   showcase girl      the girl page: the title and four girls; the middle one cheers when tapped
//   showcase photo     the photo stand-in: a girl on the stage and a camera button (photo dialog,
//                      album, mail)
// The page is shown from the next frame on.
void addShowcasePageCommands(ScriptRunner& runner);

}  // namespace host
