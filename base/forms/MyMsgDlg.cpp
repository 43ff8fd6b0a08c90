#include "forms/MyMsgDlg.h"

#include "forms/ScriptedResponder.h"
#include "forms/Unit_WindowPlaces.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {
struct ButtonKind
{
    MsgDlgBtn button;
    const char *key;
    const char *caption;
    int result;
};

// In the order the buttons stand in the box.
const ButtonKind buttonKinds[] = {
    {MsgDlgBtn::Yes, "Yes", "بله", mrYes},
    {MsgDlgBtn::No, "No", "خير", mrNo},
    {MsgDlgBtn::OK, "OK", "تاييد", mrOk},
    {MsgDlgBtn::Cancel, "Cancel", "انصراف", mrCancel},
    {MsgDlgBtn::Abort, "Abort", "بي خيال", mrAbort},
    {MsgDlgBtn::Retry, "Retry", "سعي مجدد", mrRetry},
    {MsgDlgBtn::Ignore, "Ignore", "چشم پوشي", mrIgnore},
    {MsgDlgBtn::All, "All", "همه", mrAll},
    {MsgDlgBtn::NoToAll, "NoToAll", "انصراف از همه", mrNoToAll},
    {MsgDlgBtn::YesToAll, "YesToAll", "تاييد همه", mrYesToAll},
    {MsgDlgBtn::Help, "Help", "کمک", mrNone},
    {MsgDlgBtn::Close, "Close", "بستن", mrClose},
};

QString captionOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning:
        return QStringLiteral("هشدار");
    case MsgDlgType::Error:
        return QStringLiteral("خطا");
    case MsgDlgType::Information:
        return QStringLiteral("جهت اطلاع");
    case MsgDlgType::Confirmation:
        return QStringLiteral("تاييد");
    case MsgDlgType::Custom:
        break;
    }
    return QGuiApplication::applicationDisplayName();
}

QIcon iconOf(MsgDlgType type, const QStyle *style)
{
    switch (type) {
    case MsgDlgType::Warning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case MsgDlgType::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case MsgDlgType::Information:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case MsgDlgType::Confirmation:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case MsgDlgType::Custom:
        break;
    }
    return {};
}

class TMessageForm : public QDialog
{
public:
    TMessageForm(const QString &text, MsgDlgType type, const MsgDlgButtons &buttons,
                 std::optional<MsgDlgBtn> wantedDefault, const QString &detailText = {})
        : message(text), detail(detailText)
    {
        setLayoutDirection(Qt::RightToLeft);
        setWindowTitle(captionOf(type));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);

        auto *icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("Icon"));
        const QIcon picture = iconOf(type, style());
        if (!picture.isNull()) {
            const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            icon->setPixmap(picture.pixmap(size, size));
        }

        label = new QLabel(QStringLiteral("    ") + text, this);
        label->setObjectName(QStringLiteral("Message"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        const int wrapWidth = screen()->availableGeometry().width() / 2;
        const QRect textRect =
            label->fontMetrics().boundingRect(QRect(0, 0, wrapWidth, 0), Qt::TextWordWrap, label->text());
        label->setFixedWidth(textRect.width() + 4);

        // Right to left: the icon at the right edge, the text to its left, what the user can do about it
        // under the text.
        auto *textRow = new QHBoxLayout;
        textRow->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->addWidget(label);
        if (!detailText.isEmpty()) {
            detailLabel = new QLabel(detailText, this);
            detailLabel->setObjectName(QStringLiteral("Detail"));
            detailLabel->setTextFormat(Qt::PlainText);
            detailLabel->setWordWrap(true);
            const QRect detailRect = detailLabel->fontMetrics().boundingRect(QRect(0, 0, wrapWidth, 0),
                                                                             Qt::TextWordWrap, detailText);
            const int width = qMax(label->width(), detailRect.width() + 4);
            label->setFixedWidth(width);
            detailLabel->setFixedWidth(width);
            texts->addWidget(detailLabel);
        }
        textRow->addLayout(texts, 1);

        auto *buttonRow = new QHBoxLayout;
        buttonRow->addStretch();
        for (const ButtonKind &k : buttonKinds) {
            if (!buttons.contains(k.button)) continue;
            auto *b = new QPushButton(QString::fromUtf8(k.caption), this);
            b->setObjectName(QString::fromLatin1(k.key));
            if (k.button != MsgDlgBtn::Help) // Help answers nothing: the box stays open
                connect(b, &QPushButton::clicked, this, [this, r = k.result] { done(r); });
            buttonRow->addWidget(b);
            offered.append({&k, b});
        }
        buttonRow->addStretch();

        auto *layout = new QVBoxLayout(this);
        layout->addLayout(textRow);
        layout->addSpacing(8);
        layout->addLayout(buttonRow);
        layout->setSizeConstraint(QLayout::SetFixedSize);

        defaultButton = fDefaultButton(wantedDefault);
        if (defaultButton) {
            defaultButton->button->setDefault(true);
            defaultButton->button->setFocus();
        }
        escapeButton = fFirstOffered({MsgDlgBtn::Cancel, MsgDlgBtn::No, MsgDlgBtn::OK});

        adjustSize();
        pCentreOnCaller(this);
    }

    int fRun()
    {
        if (!ScriptedResponder::active()) return exec();
        const QString defaultKey = defaultButton ? QString::fromLatin1(defaultButton->kind->key) : QString();
        for (;;) {
            const QString key = ScriptedResponder::respond(fShown(), defaultKey);
            const auto pressed = std::find_if(offered.begin(), offered.end(), [&key](const Offered &o) {
                return key == QLatin1String(o.kind->key);
            });
            if (pressed == offered.end()) { // "Escape", or closed through the close box
                reject();
                return result();
            }
            pressed->button->click();
            if (pressed->kind->button != MsgDlgBtn::Help) return result();
        }
    }

    void reject() override
    {
        // Escape and the close box both press the Cancel-like button, so a dismissed question never reads
        // as Yes.
        if (escapeButton)
            escapeButton->button->click();
        else
            done(mrCancel);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            QApplication::clipboard()->setText(fCopyText());
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    struct Offered
    {
        const ButtonKind *kind;
        QPushButton *button;
    };

    const Offered *fFirstOffered(std::initializer_list<MsgDlgBtn> choices) const
    {
        for (MsgDlgBtn b : choices)
            for (const Offered &o : offered)
                if (o.kind->button == b) return &o;
        return nullptr;
    }

    // The wanted one when it is offered, else OK, Yes, Retry; else the first button, which has the focus.
    // Help never answers, so it is never the default.
    const Offered *fDefaultButton(std::optional<MsgDlgBtn> wanted) const
    {
        const Offered *d = wanted && *wanted != MsgDlgBtn::Help ? fFirstOffered({*wanted}) : nullptr;
        if (!d) d = fFirstOffered({MsgDlgBtn::OK, MsgDlgBtn::Yes, MsgDlgBtn::Retry});
        for (const Offered &o : offered)
            if (!d && o.kind->button != MsgDlgBtn::Help) d = &o;
        return d;
    }

    ShownDialog fShown() const
    {
        ShownDialog shown;
        shown.kind = QStringLiteral("MessageDlg");
        shown.caption = windowTitle();
        shown.text = message;
        shown.detail = detail;
        for (const Offered &o : offered)
            shown.buttons << QString::fromLatin1(o.kind->key);
        return shown;
    }

    // The platform's clipboard form of a message box.
    QString fCopyText() const
    {
        const QString divider = QString(27, u'-') + u'\n';
        QString captions;
        for (const Offered &o : offered)
            captions += o.button->text() + QStringLiteral("   ");
        const QString below = detailLabel ? detailLabel->text() + u'\n' : QString();
        return divider + windowTitle() + u'\n' + divider + label->text() + u'\n' + below + divider +
               captions + u'\n' + divider;
    }

    QString message;
    QString detail;
    QLabel *label = nullptr;
    QLabel *detailLabel = nullptr;
    QList<Offered> offered;
    const Offered *defaultButton = nullptr;
    const Offered *escapeButton = nullptr;
};
} // namespace

std::unique_ptr<QDialog> fCreateMyMessageDialog(const QString &text, MsgDlgType type,
                                                const MsgDlgButtons &buttons,
                                                std::optional<MsgDlgBtn> defaultButton, const QString &detail)
{
    return std::make_unique<TMessageForm>(text, type, buttons, defaultButton, detail);
}

int fMyMessageDlg(const QString &text, MsgDlgType type, const MsgDlgButtons &buttons, int helpContext)
{
    return TMessageForm(text, type, buttons, std::nullopt).fRun();
}

int fMyMessageDlgDefault(const QString &text, MsgDlgType type, const MsgDlgButtons &buttons, int helpContext,
                         MsgDlgBtn defaultButton)
{
    return TMessageForm(text, type, buttons, defaultButton).fRun();
}

int fMyMessageDlgDetail(const QString &text, const QString &detail, MsgDlgType type,
                        const MsgDlgButtons &buttons)
{
    return TMessageForm(text, type, buttons, std::nullopt, detail).fRun();
}
