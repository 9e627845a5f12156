// The framework's exception classes.
#pragma once

#include <exception>
#include <string>
#include "tabrix_config.h"

namespace trx {

// Root of every exception the framework and the component raise.
class TRX_API Exception : public std::exception {
public:
    explicit Exception(std::string msg = {}) : Message(std::move(msg)) {}
    ~Exception() override = default;
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
    int HelpContext = 0;
};

// Silent exception: handlers that show messages stay quiet for it.
class TRX_API EAbort : public Exception {
    using Exception::Exception;
};
class TRX_API EConvertError : public Exception {
    using Exception::Exception;
};
class TRX_API EListError : public Exception {
    using Exception::Exception;
};
class TRX_API EInvalidOperation : public Exception {
    using Exception::Exception;
};
class TRX_API EInvalidPointer : public Exception {
    using Exception::Exception;
};
class TRX_API EIntError : public Exception {
    using Exception::Exception;
};
class TRX_API EIntOverflow : public EIntError {
    using EIntError::EIntError;
};
class TRX_API EDivByZero : public EIntError {
    using EIntError::EIntError;
};
class TRX_API EMathError : public Exception {
    using Exception::Exception;
};
class TRX_API EZeroDivide : public EMathError {
    using EMathError::EMathError;
};
class TRX_API EOutOfMemory : public Exception {
    using Exception::Exception;
};
class TRX_API EPrinter : public Exception {
    using Exception::Exception;
};
class TRX_API EDatabaseError : public Exception {
    using Exception::Exception;
};

// File I/O error carrying the numeric I/O result code.
class TRX_API EInOutError : public Exception {
public:
    explicit EInOutError(std::string msg = {}, int code = 0) : Exception(std::move(msg)), ErrorCode(code) {}
    int ErrorCode;
};

class TRX_API EStreamError : public Exception {
    using Exception::Exception;
};
class TRX_API EFOpenError : public EStreamError {
    using EStreamError::EStreamError;
};
class TRX_API EFCreateError : public EStreamError {
    using EStreamError::EStreamError;
};
class TRX_API EReadError : public EStreamError {
    using EStreamError::EStreamError;
};
class TRX_API EWriteError : public EStreamError {
    using EStreamError::EStreamError;
};

// Raises EAbort with the framework's message "Operation aborted".
[[noreturn]] void Abort();

// Base of objects stored in string lists and passed as event senders.
class TRX_API TObject {
public:
    virtual ~TObject() = default;
};

// Runs clean-up steps that must all run whatever one of them raises: each
// failure is caught, and the first one is raised again by RaiseFirst.
class TRX_API TCleanupSteps {
public:
    template <class F>
    void Run(F&& Step) noexcept {
        try {
            Step();
        } catch (...) {
            if (!first_) first_ = std::current_exception();
        }
    }
    void RaiseFirst() {
        if (!first_) return;
        std::exception_ptr e = first_;
        first_ = nullptr;
        std::rethrow_exception(e);
    }

private:
    std::exception_ptr first_;
};

} // namespace trx
