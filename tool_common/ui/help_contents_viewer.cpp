/*
 * Shows an HTML help file beside three ways into it: a contents tree, a sorted index and a word
 * search. Loading cuts the file's text into topics at its headings and fills the tree and index
 * from them, while the browser reads the same file by its URL. Every tree and list item carries
 * its heading's anchor, and a click passes that anchor to showTopic, which scrolls the browser.
 * Searching works on the topics kept from the last successful load.
 */
#include "tool_common/ui/help_contents_viewer.h"

#include "tool_common/ui/whole_text.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace toolcommon
{

namespace
{

// Lets Qt's HTML parser drop the tags and decode the entities, so titles and search text hold what
// a reader sees.
QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Data role under which items of all three lists keep their topic's anchor. Filling and click
// handlers must use the same role, or showTopic receives an empty string and does nothing.
constexpr int AnchorRole = Qt::UserRole + 1;

} // namespace

std::vector<HelpTopic> helpTopics(const QString &html)
{
    // Takes h1 to h3 headings with a double-quoted id; \1 makes the closing tag match the opening
    // level. For example, <h2 id="open">Open <b>files</b></h2> gives level 2, anchor "open" and
    // title "Open files". A heading without such an id starts no topic, and its words count
    // towards the topic before it.
    static const QRegularExpression heading(
        QStringLiteral(R"re(<h([1-3])[^>]*\bid\s*=\s*"([^"]+)"[^>]*>(.*?)</h\1>)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    std::vector<HelpTopic> topics;
    std::vector<std::pair<qsizetype, qsizetype>> spans; // where each heading's body starts
    auto it = heading.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        HelpTopic topic;
        topic.level = m.captured(1).toInt();
        topic.anchor = m.captured(2);
        topic.title = plainText(m.captured(3)).simplified();
        topics.push_back(topic);
        // The end comes first in the pair and the start second: a body begins at its own heading's
        // end and stops at the next heading's start.
        spans.emplace_back(m.capturedEnd(0), m.capturedStart(0));
    }
    for (size_t i = 0; i < topics.size(); ++i) {
        const qsizetype from = spans[i].first;
        // With headings at 0-30 and 100-140 in 200 characters, the first body is 30-100 and the
        // last 140-200. Text before the first heading belongs to no topic.
        const qsizetype to = i + 1 < topics.size() ? spans[i + 1].second : html.size();
        topics[i].text = plainText(html.mid(from, to - from)).simplified();
    }
    return topics;
}

std::vector<int> searchTopics(const std::vector<HelpTopic> &topics, const QString &query)
{
    const QStringList words = query.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<int> found;
    // Without this return a blank query would match every topic, since no word could turn all
    // false.
    if (words.isEmpty())
        return found;
    for (size_t i = 0; i < topics.size(); ++i) {
        // Title and body are searched as one text, so one word may be found in the title and
        // another in the body. The space keeps the words at the join apart.
        const QString text = topics[i].title + QLatin1Char(' ') + topics[i].text;
        bool all = true;
        for (const QString &word : words)
            all = all && text.contains(word, Qt::CaseInsensitive);
        if (all)
            found.push_back(static_cast<int>(i));
    }
    return found;
}

HelpViewer::HelpViewer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("KAVEL Help"));
    resize(860, 600);

    m_contents = new QTreeWidget;
    m_contents->setObjectName(QStringLiteral("HelpContents"));
    m_contents->setHeaderHidden(true);

    auto *indexPage = new QWidget;
    auto *indexLayout = new QVBoxLayout(indexPage);
    indexLayout->addWidget(new QLabel(QStringLiteral("Type in the keyword to find:")));
    m_indexField = new QLineEdit;
    m_indexField->setObjectName(QStringLiteral("HelpIndexField"));
    indexLayout->addWidget(m_indexField);
    m_index = new QListWidget;
    m_index->setObjectName(QStringLiteral("HelpIndex"));
    m_index->setSortingEnabled(true);
    indexLayout->addWidget(m_index);

    auto *searchPage = new QWidget;
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(new QLabel(QStringLiteral("Type in the word(s) to search for:")));
    auto *searchRow = new QHBoxLayout;
    m_searchField = new QLineEdit;
    m_searchField->setObjectName(QStringLiteral("HelpSearchField"));
    auto *listTopics = new QPushButton(QStringLiteral("&List Topics"));
    searchRow->addWidget(m_searchField);
    searchRow->addWidget(listTopics);
    searchLayout->addLayout(searchRow);
    m_results = new QListWidget;
    m_results->setObjectName(QStringLiteral("HelpSearchResults"));
    searchLayout->addWidget(m_results);

    m_tabs = new QTabWidget;
    m_tabs->addTab(m_contents, QStringLiteral("Contents"));
    m_tabs->addTab(indexPage, QStringLiteral("Index"));
    m_tabs->addTab(searchPage, QStringLiteral("Search"));

    m_browser = new QTextBrowser;
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);

    // The topics' titles whole: the lists widen as the help file fills them.
    toolcommon::keepItemsWhole(m_contents);
    toolcommon::keepItemsWhole(m_index);
    toolcommon::keepItemsWhole(m_results);

    auto *split = new QSplitter;
    split->addWidget(m_tabs);
    split->addWidget(m_browser);
    split->setSizes({260, 600});
    (new QVBoxLayout(this))->addWidget(split);

    connect(m_contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { showTopic(item->data(0, AnchorRole).toString()); });
    connect(m_index, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { showTopic(item->data(AnchorRole).toString()); });
    connect(m_index, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { showTopic(item->data(AnchorRole).toString()); });
    // Selecting an entry here does not scroll the browser; that takes a click or activation of the
    // entry.
    connect(m_indexField, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The index follows the typed keyword to its first match.
        const auto matches = m_index->findItems(text, Qt::MatchStartsWith);
        if (!matches.isEmpty())
            m_index->setCurrentItem(matches.first());
    });
    connect(m_results, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { showTopic(item->data(AnchorRole).toString()); });
    connect(listTopics, &QPushButton::clicked, this, &HelpViewer::search);
    connect(m_searchField, &QLineEdit::returnPressed, this, &HelpViewer::search);
}

bool HelpViewer::load(const QString &fileName)
{
    QFile file(fileName);
    // Returns before anything is changed, so a file that cannot be opened leaves the earlier help
    // in place.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString html = QString::fromUtf8(file.readAll());
    m_fileName = fileName;
    m_topics = helpTopics(html);
    m_browser->setSource(QUrl::fromLocalFile(fileName));

    m_contents->clear();
    m_index->clear();
    m_results->clear();
    // The latest item at each heading level, indexed by the level itself, so slot 0 stays unused.
    std::vector<QTreeWidgetItem *> parents(4, nullptr);
    for (const HelpTopic &topic : m_topics) {
        QTreeWidgetItem *parent = nullptr;
        // Looks upwards for the nearest open heading, so an h3 straight after an h1 hangs under
        // that h1. With none above, the item goes to the top of the tree.
        for (int level = topic.level - 1; level >= 1 && !parent; --level)
            parent = parents[static_cast<size_t>(level)];
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_contents);
        item->setText(0, topic.title);
        item->setData(0, AnchorRole, topic.anchor);
        parents[static_cast<size_t>(topic.level)] = item;
        // A new heading closes the deeper ones before it. After h1 A, h2 B, h1 C, a following h3
        // would otherwise land under B instead of C.
        for (int deeper = topic.level + 1; deeper <= 3; ++deeper)
            parents[static_cast<size_t>(deeper)] = nullptr;
        // The index sorts itself, so an entry's row says nothing about its place in m_topics; the
        // stored anchor is the link.
        auto *entry = new QListWidgetItem(topic.title, m_index);
        entry->setData(AnchorRole, topic.anchor);
    }
    m_contents->expandAll();
    return true;
}

void HelpViewer::showTab(Tab tab)
{
    // The enum value is used as the page index, so the order of the addTab calls in the
    // constructor must agree with it.
    m_tabs->setCurrentIndex(tab);
    if (tab == IndexTab)
        m_indexField->setFocus();
    else if (tab == SearchTab)
        m_searchField->setFocus();
}

void HelpViewer::showTopic(const QString &anchor)
{
    if (!anchor.isEmpty())
        m_browser->scrollToAnchor(anchor);
}

void HelpViewer::search()
{
    m_results->clear();
    // Reads the search field afresh and replaces the earlier results; a blank field just empties
    // the list.
    for (int i : searchTopics(m_topics, m_searchField->text())) {
        auto *item = new QListWidgetItem(m_topics[static_cast<size_t>(i)].title, m_results);
        item->setData(AnchorRole, m_topics[static_cast<size_t>(i)].anchor);
    }
}

} // namespace toolcommon
