// SPDX-License-Identifier: MIT
#pragma once

namespace pindora {

// Which catalogue files a search looks at: both, the towns only, or the rural
// places only.
enum class Scope { All, Towns, Rural };

}  // namespace pindora
