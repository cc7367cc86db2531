#include "window/failure_handler.h"

namespace algebra {

FailureAnswer FailureHandler::report(const std::exception_ptr& failure)
{
    // The program is ending already: the exit code is given, and nothing is
    // shown any more.
    if (m_halting)
        return FailureAnswer::Cancel;
    // A failure while another one is being reported: no second dialog.
    if (m_handlingFailure) {
        halt();
        return FailureAnswer::Cancel;
    }
    m_handlingFailure = true;

    const bool shown = m_initialized && !m_terminated && !m_noMoreFailureMessages;
    std::optional<FailureAnswer> answer = FailureAnswer::Ok;
    try {
        m_host.endMouseCapture();
        if (shown) {
            answer = m_host.showFailureDialog(m_host.applicationTitle(),
                                              composeFailureText(messageOf(failure), m_host.ansiDecoder()));
        }
    } catch (...) {
        // A failure while this one is being reported, the dialog's own included.
        halt();
        return FailureAnswer::Cancel;
    }
    if (!answer) {
        m_awaitingAnswer = true;
        return m_halting ? FailureAnswer::Cancel : FailureAnswer::Ok;
    }
    return conclude(*answer);
}

FailureAnswer FailureHandler::answerFailureDialog(FailureAnswer answer)
{
    if (!m_awaitingAnswer)
        return m_halting ? FailureAnswer::Cancel : FailureAnswer::Ok;
    m_awaitingAnswer = false;
    return conclude(answer);
}

FailureAnswer FailureHandler::conclude(FailureAnswer answer)
{
    // A failure while the dialog was up has ended the program already.
    if (m_halting)
        return FailureAnswer::Cancel;
    if (answer == FailureAnswer::Cancel) {
        m_noMoreFailureMessages = true;
        halt();
        return FailureAnswer::Cancel;
    }
    m_handlingFailure = false;
    return FailureAnswer::Ok;
}

int FailureHandler::startUpExitCode(FailureAnswer answer)
{
    return answer == FailureAnswer::Ok ? kExitCodeStartUpFailure : kExitCodeNormal;
}

std::string FailureHandler::messageOf(const std::exception_ptr& failure)
{
    static constexpr const char* kUnknown = "Unknown failure";
    if (!failure)
        return kUnknown;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return kUnknown;
    }
}

void FailureHandler::halt()
{
    m_halting = true;
    m_host.endProgram(kExitCodeNormal);
}

}  // namespace algebra
