#pragma once

#include "embedding/encodable_value.h"

#include <QString>

namespace halcyra {

// A call on a method channel: a method name and one argument.
struct MethodCall {
    QString method;
    EncodableValue argument;
};

// The one reply a call gets: a success value, an error with a code, a message and optional
// details (null when there are none), or "not implemented".
struct MethodReply {
    enum class Kind { success, error, notImplemented };

    Kind kind = Kind::notImplemented;
    EncodableValue value;
    QString code;
    QString message;
    EncodableValue details;

    static MethodReply success(EncodableValue value = {}) {
        return {Kind::success, std::move(value), {}, {}, {}};
    }
    static MethodReply error(QString code, QString message, EncodableValue details = {}) {
        return {Kind::error, {}, std::move(code), std::move(message), std::move(details)};
    }
    static MethodReply notImplemented() { return {}; }

    bool isSuccess() const { return kind == Kind::success; }
    bool isError() const { return kind == Kind::error; }
    bool isNotImplemented() const { return kind == Kind::notImplemented; }
};

} // namespace halcyra
