#pragma once

namespace werkbank::wordproc {

// The launcher's "Text" tile opens the word processor; the address window's "Brief" prints with it.
void RegisterWordprocTile();

}  // namespace werkbank::wordproc
