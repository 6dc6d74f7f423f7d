#pragma once
// The shell ships twice from these sources: KAVEL45 and its second build. The second build
// differs in a few documented points (longer crop names, two more documents and a database
// utility among the settings, a model box that rewrites the crop's model, hover focus, ...);
// main() says which build runs and the code asks only where the two differ.

namespace shell
{

enum class Edition { First, Second };

inline bool isSecondBuild(Edition edition)
{
    return edition == Edition::Second;
}

} // namespace shell
