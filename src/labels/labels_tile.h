#pragma once

namespace werkbank::labels {

// The launcher's "Visites" tile opens the label designer.
void RegisterLabelsTile();

}  // namespace werkbank::labels
