#pragma once

// The help viewer: one help page (a local HTML or text file) in a browser; Esc closes it.

#include <QDialog>

class QTextBrowser;

class TForm_Main_PreviewHelp : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Main_PreviewHelp(QWidget *parent = nullptr);

    static void pRegister();

    // A missing file shows an empty page rather than the previous one.
    void ShowHelpFile(const QString &FileName);

    QTextBrowser *WebBrowser;
};
