#pragma once
// Whether something follows the global time or its group's; declared for content, read by nothing.
namespace ZelvoEngine::Timer {

enum class DependTime { Global = 0, Group = 1 };

} // namespace ZelvoEngine::Timer
