#include "editor_factory.h"

namespace ostrel::ui
{

EditorFactory programEditors()
{
    EditorFactory factory;
    return factory;
}

} // namespace ostrel::ui
