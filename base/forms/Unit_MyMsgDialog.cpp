#include "forms/Unit_MyMsgDialog.h"

#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_WindowPlaces.h"
#include "text/Unit_SolarDate.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const TypeAlarm alarmKinds[] = {TypeAlarm::msgWarning, TypeAlarm::msgError, TypeAlarm::msgInformation,
                                TypeAlarm::msgQuestion, TypeAlarm::msgCustom};

struct ButtonKey
{
    TypeBtn button;
    const char *key;
};
const ButtonKey buttonKeys[] = {{TypeBtn::BtnYes, "Yes"},
                                {TypeBtn::BtnNo, "No"},
                                {TypeBtn::BtnOk, "Ok"},
                                {TypeBtn::BtnCancel, "Cancel"},
                                {TypeBtn::BtnMore, "More"}};

QString notNull(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// Writes the error into Main.Tbl_ErrorLog on the tunnel connection, which is never inside the user's
// transaction: an aborted transaction neither hides the server nor loses the row. Returns false when the
// server does not answer. Before log-in (no user) nothing is written; a failed insert is ignored.
bool fLogError(const QString &title, const QString &detail, const QString &userId, const QString &company)
{
    const QSqlDatabase tunnel = QSqlDatabase::database(Connection::Tunnel, false);
    QSqlQuery probe(tunnel);
    if (!fRunStatement(probe, tunnel, QStringLiteral("SELECT current_date")) || !probe.next()) return false;
    const QString stamp = fGregorianToSolar(probe.value(0).toDate()) + u' ' +
                          QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));

    bool userOk = false;
    bool companyOk = false;
    const int user = userId.toInt(&userOk);
    const int companyNo = company.toInt(&companyOk);
    if (!userOk || user == 0 || !companyOk) return true;
    QSqlQuery insert(tunnel);
    fRunStatement(
        insert, tunnel,
        QStringLiteral("INSERT INTO Main.Tbl_ErrorLog (ErrorTitle, ErrorDetail, EDateTime, UserID, Company) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {notNull(title), notNull(detail), stamp, user, companyNo});
    return true;
}
} // namespace

TForm_MyMsgDialog::TForm_MyMsgDialog(QWidget *parent) : QDialog(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    Label_MsgFarsi = new QLabel(this);
    Label_MsgFarsi->setTextFormat(Qt::PlainText);
    Label_MsgFarsi->setAlignment(Qt::AlignCenter);
    Label_MsgFarsi->setWordWrap(true);
    Label_MsgFarsi->setFixedHeight(47);

    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    const auto picture = [this, iconSize](QStyle::StandardPixmap which) {
        auto *image = new QLabel(this);
        image->setPixmap(style()->standardIcon(which, nullptr, this).pixmap(iconSize, iconSize));
        image->hide();
        return image;
    };
    Image_Warning = picture(QStyle::SP_MessageBoxWarning);
    Image_Error = picture(QStyle::SP_MessageBoxCritical);
    Image_Information = picture(QStyle::SP_MessageBoxInformation);
    Image_Question = picture(QStyle::SP_MessageBoxQuestion);
    Image_View = new QLabel(this);
    Image_View->setFixedSize(iconSize, iconSize);

    const auto button = [this](const char *caption) {
        return new QPushButton(QString::fromUtf8(caption), this);
    };
    BitBtn_More = button("بیشتر");
    BitBtn_Yes = button("بله");
    BitBtn_Ok = button("تاييد");
    BitBtn_No = button("خير");
    BitBtn_Cancel = button("انصراف");

    Memo_MsgEnglish = new QPlainTextEdit(this);
    Memo_MsgEnglish->setReadOnly(true);
    // Read-only, yet selectable from the keyboard, so Ctrl+A selects the whole detail.
    Memo_MsgEnglish->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo_MsgEnglish->setFixedHeight(0);

    Timer = new QTimer(this);
    Timer->setInterval(500);
    connect(Timer, &QTimer::timeout, this, [this] { Image_View->setHidden(!Image_View->isHidden()); });

    // Right to left: the first item of a row stands at the right.
    auto *messageRow = new QHBoxLayout;
    messageRow->addWidget(Label_MsgFarsi, 1);
    messageRow->addWidget(Image_View, 0, Qt::AlignTop);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(BitBtn_More);
    buttonRow->addStretch();
    for (QPushButton *b : {BitBtn_Cancel, BitBtn_No, BitBtn_Ok, BitBtn_Yes})
        buttonRow->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(messageRow);
    layout->addLayout(buttonRow);
    layout->addWidget(Memo_MsgEnglish);

    setTabOrder(BitBtn_More, BitBtn_Cancel);
    setTabOrder(BitBtn_Cancel, BitBtn_Ok);
    setTabOrder(BitBtn_Ok, BitBtn_No);
    setTabOrder(BitBtn_No, BitBtn_Yes);

    connect(BitBtn_More, &QPushButton::clicked, this,
            [this] { pSetDetailOpen(Memo_MsgEnglish->maximumHeight() == 0); });
    for (const ButtonKey &k : buttonKeys) {
        if (k.button == TypeBtn::BtnMore) continue;
        connect(fButton(k.button), &QPushButton::clicked, this, [this, result = QString::fromLatin1(k.key)] {
            vResult = result;
            accept();
        });
    }
    pFitToContents();
}

QString TForm_MyMsgDialog::MyDialog(const QString &NormalMsg, const QString &ErrorMsg,
                                    const QString &DetailMessage, const QString &UserID,
                                    const QString &Company, TAlarm Alarm, TBtn Btn, bool Wink)
{
    if (Wink)
        Timer->start();
    else
        Timer->stop();
    Memo_MsgEnglish->setPlainText(DetailMessage);
    Memo_MsgEnglish->setLayoutDirection(Qt::RightToLeft);

    const bool errorShown = !ErrorMsg.isEmpty() && (NormalMsg.isEmpty() || !DetailMessage.isEmpty());
    const bool normalShown = !NormalMsg.isEmpty() && !errorShown;
    if (errorShown)
        Label_MsgFarsi->setText(ErrorMsg);
    else if (normalShown)
        Label_MsgFarsi->setText(NormalMsg);

    TAlarm kind = Alarm;
    if (!kind && errorShown)
        kind = TypeAlarm::msgError;
    else if (!kind && normalShown)
        kind = TypeAlarm::msgInformation;
    bool serverLost = false;
    for (TypeAlarm k : alarmKinds) {
        if (kind.toInt() != int(k)) // only a kind of exactly one member changes the look
            continue;
        pApplyKind(k);
        if (k == TypeAlarm::msgError && !fLogError(ErrorMsg, DetailMessage, UserID, Company)) {
            fMyMessageDlg(QStringLiteral("خطایی در ارتباط با سرور بوجود آمده است"), MsgDlgType::Custom,
                          {MsgDlgBtn::OK});
            serverLost = true;
        }
    }

    if (Btn) {
        for (const ButtonKey &k : buttonKeys)
            fButton(k.button)->setVisible(Btn.testFlag(k.button));
        // Each later one overrides: the default is Ok, else Yes, else Cancel, else No.
        const ButtonKey byPrecedence[] = {{TypeBtn::BtnNo, "No"},
                                          {TypeBtn::BtnCancel, "Cancel"},
                                          {TypeBtn::BtnYes, "Yes"},
                                          {TypeBtn::BtnOk, "Ok"}};
        for (const ButtonKey &k : byPrecedence)
            if (Btn.testFlag(k.button)) vResult = QString::fromLatin1(k.key);
    }

    fShowModal();
    if (serverLost) pEndProgram(1);
    return vResult;
}

QString TForm_MyMsgDialog::fShowModal()
{
    pSetDetailOpen(vDetailOpen); // the detail starts hidden unless the caller shows it
    pCentreOnCaller(this);
    if (!ScriptedResponder::active()) {
        exec();
        return vResult;
    }
    for (;;) {
        ShownDialog shown;
        shown.kind = QStringLiteral("MyDialog");
        shown.caption = windowTitle();
        shown.text = Label_MsgFarsi->text();
        shown.detail = Memo_MsgEnglish->toPlainText();
        for (const ButtonKey &k : buttonKeys)
            if (!fButton(k.button)->isHidden()) shown.buttons << QString::fromLatin1(k.key);
        const QString key = ScriptedResponder::respond(shown, vResult);
        const auto pressed = std::find_if(std::begin(buttonKeys), std::end(buttonKeys),
                                          [&key](const ButtonKey &k) { return key == QLatin1String(k.key); });
        if (!shown.buttons.contains(key)) { // closed through the close box
            done(Rejected);
            return vResult;
        }
        fButton(pressed->button)->click();
        if (pressed->button != TypeBtn::BtnMore) return vResult;
    }
}

void TForm_MyMsgDialog::done(int r)
{
    Timer->stop();
    Image_View->show(); // a blink must not leave the icon hidden for the next message
    QDialog::done(r);
}

void TForm_MyMsgDialog::pApplyKind(TypeAlarm kind)
{
    const QLabel *picture = nullptr;
    QString caption;
    TBtn buttons = TypeBtn::BtnOk;
    switch (kind) {
    case TypeAlarm::msgWarning:
        picture = Image_Warning;
        caption = QStringLiteral("اخطار");
        break;
    case TypeAlarm::msgError:
        picture = Image_Error;
        caption = QStringLiteral("خطا");
        buttons |= TypeBtn::BtnMore;
        break;
    case TypeAlarm::msgInformation:
        picture = Image_Information;
        caption = QStringLiteral("اطلاعات");
        break;
    case TypeAlarm::msgQuestion:
        picture = Image_Question;
        caption = QStringLiteral("سوال");
        buttons = TypeBtn::BtnYes | TypeBtn::BtnNo | TypeBtn::BtnCancel;
        break;
    case TypeAlarm::msgCustom:
        caption = QStringLiteral("پیام");
        break;
    }
    Image_View->setPixmap(picture ? picture->pixmap() : QPixmap());
    setWindowTitle(caption);
    for (const ButtonKey &k : buttonKeys)
        fButton(k.button)->setVisible(buttons.testFlag(k.button));
}

void TForm_MyMsgDialog::pSetDetailOpen(bool open)
{
    Memo_MsgEnglish->setFixedHeight(open ? 200 : 0);
    BitBtn_More->setText(open ? QStringLiteral("مخفی<<") : QStringLiteral("بيشتر>>"));
    pFitToContents();
}

void TForm_MyMsgDialog::pFitToContents()
{
    // The message keeps its two-line height, and grows for a longer one rather than cut its lines.
    const QMargins margins = layout()->contentsMargins();
    const int width = 496 - margins.left() - margins.right() - Image_View->width() - layout()->spacing();
    Label_MsgFarsi->setMinimumHeight(0); // the label's measure counts its own minimum
    Label_MsgFarsi->setFixedHeight(qMax(47, Label_MsgFarsi->heightForWidth(width)));
    setFixedSize(496, layout()->totalSizeHint().height());
}

QPushButton *TForm_MyMsgDialog::fButton(TypeBtn button) const
{
    switch (button) {
    case TypeBtn::BtnYes:
        return BitBtn_Yes;
    case TypeBtn::BtnNo:
        return BitBtn_No;
    case TypeBtn::BtnOk:
        return BitBtn_Ok;
    case TypeBtn::BtnCancel:
        return BitBtn_Cancel;
    case TypeBtn::BtnMore:
        break;
    }
    return BitBtn_More;
}

TForm_MyMsgDialog *Form_MyMsgDialog()
{
    static QPointer<TForm_MyMsgDialog> instance;
    if (!instance) instance = new TForm_MyMsgDialog;
    return instance;
}

void pMsgSqlError(const QString &detail)
{
    // A write a protected table's rule refused names the right it needs: told as the missing permission,
    // with where the right is given.
    static const QRegularExpression denied(
        QStringLiteral("permission denied: (INSERT|UPDATE|DELETE) on \\S+ needs right (\\d+)"));
    const QRegularExpressionMatch match = denied.match(detail);
    if (match.hasMatch()) {
        const QString op = match.captured(1);
        return pMsgNoPermission(op == QLatin1String("INSERT")   ? QStringLiteral("ايجاد")
                                : op == QLatin1String("UPDATE") ? QStringLiteral("ويرايش")
                                                                : QStringLiteral("حذف"),
                                fRightPlace(match.captured(2).toInt()));
    }
    // A unique index refused the write: told as the value already held (the company and the other numbers of
    // the key left out), with the server's words beneath.
    static const QRegularExpression duplicate(QStringLiteral("Key \\(.*\\)=\\((.*)\\) already exists"));
    static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    QString text = StandardSqlErrorText;
    if (const QRegularExpressionMatch found = duplicate.match(detail); found.hasMatch()) {
        QStringList values = found.captured(1).split(QStringLiteral(", "));
        values.removeIf([](const QString &value) { return number.match(value).hasMatch(); });
        if (!values.isEmpty()) text = u'"' + values.join(QStringLiteral(" / ")) + QStringLiteral("\" تکراري مي باشد");
    }
    pDefaultCursor();
    Form_MyMsgDialog()->MyDialog({}, text, detail, QString::number(Session.UserCode),
                                 QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                 TypeBtn::BtnOk | TypeBtn::BtnMore, true);
}

void pMsgSqlError(const SqlError &error)
{
    pMsgSqlError(error.text);
}

void pMsgFindings(const QStringList &lines, const QString &title)
{
    Form_MyMsgDialog()->MyDialog({}, title, lines.join(QStringLiteral("\r\n")),
                                 QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                 TypeAlarm::msgError, TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}

QString fServerRefusalText(const SqlError &error)
{
    // A message of several lines says on its later ones where to go: they stay, up to the server's own
    // context lines (or, when it gave none, the driver's text after the last line).
    static const QRegularExpression trailer(
        QStringLiteral("\\n(CONTEXT|DETAIL|HINT|QUERY|LINE \\d+):|\\s*QPSQL: "));
    static const QRegularExpression persian(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
    QString message = error.text;
    const qsizetype start = message.indexOf(QStringLiteral("ERROR:"));
    if (start >= 0) message = message.mid(start + 6);
    const QRegularExpressionMatch end = trailer.match(message);
    if (end.hasMatch()) message.truncate(end.capturedStart());
    message = message.trimmed();
    return message.contains(persian) ? message : QString();
}

bool fRefusedReadAgain(const SqlError &error)
{
    pMsgServerRefusal(error);
    return fChangedElsewhere(error) &&
           fMsgYesNo(QStringLiteral("اطلاعات دوباره از بانک اطلاعاتی خوانده شود؟")) == mrYes;
}

void pMsgServerRefusal(const SqlError &error)
{
    const QString message = fServerRefusalText(error);
    if (!message.isEmpty())
        pMsgError(message);
    else
        pMsgSqlError(error);
}
