#pragma once
// The help viewer: one of our HTML help files with its table of contents (the file's
// headings), an index of its topics with a find field, and a full-text search.
#include <QDialog>
#include <QString>
#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace toolcommon
{

struct HelpTopic {
    QString title;
    QString anchor; // the heading's id
    int level = 1;  // 1 to 3
    QString text;   // the topic's plain text, up to the next heading
};

// The topics of a help file's HTML: every h1, h2 and h3 that carries an id.
std::vector<HelpTopic> helpTopics(const QString &html);
// The topics whose title or text hold every word of query (ignoring case), in file order.
std::vector<int> searchTopics(const std::vector<HelpTopic> &topics, const QString &query);

class HelpViewer : public QDialog
{
    Q_OBJECT
public:
    enum Tab { ContentsTab, IndexTab, SearchTab };
    explicit HelpViewer(QWidget *parent = nullptr);

    // Loads a help file; false when it cannot be read (the viewer is then left as it was).
    bool load(const QString &fileName);
    void showTab(Tab tab);
    void showTopic(const QString &anchor);

    QTextBrowser *browser() const { return m_browser; }
    QListWidget *indexList() const { return m_index; }
    QListWidget *searchResults() const { return m_results; }
    QLineEdit *searchField() const { return m_searchField; }
    void search();

private:
    QString m_fileName;
    std::vector<HelpTopic> m_topics;
    QTabWidget *m_tabs = nullptr;
    QTreeWidget *m_contents = nullptr;
    QLineEdit *m_indexField = nullptr;
    QListWidget *m_index = nullptr;
    QLineEdit *m_searchField = nullptr;
    QListWidget *m_results = nullptr;
    QTextBrowser *m_browser = nullptr;
};

} // namespace toolcommon
