// A checked downcast whose usual case costs one type comparison: the object is most often of
// exactly the class asked for, and the full dynamic_cast walk is left for the others.
#pragma once

#include <typeinfo>

namespace vtl {

template <class To, class From>
To *checkedDowncast(From *object) noexcept
{
    if (!object)
        return nullptr;
    if (typeid(*object) == typeid(To))
        return static_cast<To *>(object);
    return dynamic_cast<To *>(object);
}

} // namespace vtl
