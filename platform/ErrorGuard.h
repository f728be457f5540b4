#pragma once

#include <QObject>

#include <functional>
#include <utility>

// Runs one event handler. An exception that leaves it (an input/output or conversion error) ends
// the handler at the step where it was raised and is shown in the application's default error box;
// it never reaches Qt's event loop.
void runGuarded(const std::function<void()>& handler);

// Connects a signal to a handler method that runs guarded. The method takes the signal's arguments.
template <typename Sender, typename Signal, typename Receiver, typename... Args>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(Args...))
{
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        runGuarded([&] { (receiver->*handler)(std::forward<Args>(args)...); });
    });
}
