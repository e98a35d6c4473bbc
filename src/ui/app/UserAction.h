#pragma once
#include "core/base/Seams.h"

#include <functional>
#include <type_traits>
#include <utility>

// What a tap, a click or a key starts runs inside this boundary. An error it ends with is
// caught here, at the edge of the action, and never travels through Qt's event loop (which does
// not support exceptions): a UserError's text, or any other error's, goes to the user through
// the message seam; a SilentAbort ends the action quietly. Each leaves a line in the log.
void RunUserAction(const Seams& seams, const std::function<void()>& action);

// The slot to connect to a control's signal: the action inside the boundary. The signal's
// arguments reach the action when it takes them.
template <class Action>
auto UserAction(const Seams& seams, Action action)
{
    return [&seams, action = std::move(action)](auto&&... args) mutable {
        RunUserAction(seams, [&] {
            if constexpr (std::is_invocable_v<Action&, decltype(args)...>)
                action(std::forward<decltype(args)>(args)...);
            else
                action();
        });
    };
}
