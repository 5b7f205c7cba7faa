// Run-time class identity keyed by the most-derived class, with the dotted full name that messages print.
#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

class ClassId {
public:
    explicit ClassId(const std::type_info& info) : index(info) {}

    template <class T>
    static ClassId Of() {
        return ClassId(typeid(T));
    }
    // The most-derived class of a polymorphic object.
    template <class T>
    static ClassId OfObject(const T& object) {
        return ClassId(typeid(object));
    }

    // Namespace parts joined by points: "UI.Windows.EndGameWindow"; a class outside namespaces prints bare.
    const std::string& FullName() const;

    bool operator==(const ClassId& other) const { return index == other.index; }
    std::size_t Hash() const { return index.hash_code(); }

private:
    std::type_index index;
};

}  // namespace Engine

template <>
struct std::hash<Engine::ClassId> {
    std::size_t operator()(const Engine::ClassId& id) const { return id.Hash(); }
};
