#pragma once

// The right-to-left message box: the platform's standard message dialog with Persian captions.

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QDialog;

enum class MsgDlgType
{
    Warning,
    Error,
    Information,
    Confirmation,
    Custom
};
enum class MsgDlgBtn
{
    Yes,
    No,
    OK,
    Cancel,
    Abort,
    Retry,
    Ignore,
    All,
    NoToAll,
    YesToAll,
    Help,
    Close
};
using MsgDlgButtons = QList<MsgDlgBtn>;

// Modal results, numbered as the callers test them.
enum ModalResult
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14
};

int fMyMessageDlg(const QString &text, MsgDlgType type, const MsgDlgButtons &buttons, int helpContext = 0);
int fMyMessageDlgDefault(const QString &text, MsgDlgType type, const MsgDlgButtons &buttons, int helpContext,
                         MsgDlgBtn defaultButton);
// The message with a second paragraph under it (what the user can do about it), recorded as the dialog's
// detail in tests.
int fMyMessageDlgDetail(const QString &text, const QString &detail, MsgDlgType type,
                        const MsgDlgButtons &buttons);

// The box of those routines, built but not shown: its buttons are named by their keys ("Yes", "OK", ...)
// and its result is the modal result. Without a wanted default button the default is OK, Yes or Retry.
std::unique_ptr<QDialog> fCreateMyMessageDialog(const QString &text, MsgDlgType type,
                                                const MsgDlgButtons &buttons,
                                                std::optional<MsgDlgBtn> defaultButton = std::nullopt,
                                                const QString &detail = {});
