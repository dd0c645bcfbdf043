#pragma once

// One handler per alternative for std::visit over a use case's outcome:
// std::visit(core::Overloaded{[](const Lent&) {...}, [](const Refused&) {...}}, outcome).
namespace core {

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

} // namespace core
