#pragma once

// The plain template editor behind the "design" action: the template's XML in a text editor, saved back
// to its file in the templates folder, and only while it is still a readable template.

#include <QDialog>

class QPlainTextEdit;

class ReportEditor : public QDialog
{
    Q_OBJECT

public:
    // fileName: a template file of the templates folder (ReportEngine::fileName()).
    ReportEditor(const QString &fileName, QWidget *parent = nullptr);

    QPlainTextEdit *Editor;
    // Writes the text back; false (the user told) when it is not a readable template or cannot be written.
    bool fSave();

private:
    QString vFileName;
};

// Opens the editor modally. Under the scripted responder it is recorded (kind "Designer") instead.
void pDesignReport(const QString &fileName, QWidget *parent);
