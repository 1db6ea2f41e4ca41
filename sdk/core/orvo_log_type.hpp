// Kinds of SDK log message.
#pragma once

namespace OrvoAdComponent {

enum class OrvoLogType { Info = 0, Warn = 1, Error = 2 };

}  // namespace OrvoAdComponent
