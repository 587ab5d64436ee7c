#pragma once

#include <functional>

#include <QDialog>
#include <QLabel>

// A blue text that opens an address when clicked, with the hand cursor over it.
class CLinkLabel final : public QLabel
{
    Q_OBJECT
public:
    CLinkLabel(const QString& text, QString address, QWidget* parent = nullptr);
    const QString& Address() const { return m_strAddress; }

signals:
    void Clicked(const QString& address);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_strAddress;
};

// "About Tavrin Pello": version, notices and two links (the website and the contact page).
class CAboutDlg final : public QDialog
{
    Q_OBJECT
public:
    CAboutDlg(std::function<void(const QString& url)> openUrl, QWidget* parent = nullptr);

    CLinkLabel* m_lnkWebsite = nullptr;  // 1044
    CLinkLabel* m_lnkContact = nullptr;  // 1045

private:
    std::function<void(const QString& url)> m_openUrl;
};
