#pragma once

namespace werkbank::wordproc {

// The launcher's "Text" tile opens the word processor.
void RegisterWordprocTile();

}  // namespace werkbank::wordproc
