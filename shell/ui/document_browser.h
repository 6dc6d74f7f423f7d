#pragma once
// The document browser ("Double Click to View ..."): one documentation folder as a tree of
// folders and files with the desktop's icon for each kind, a PDF preview beside it, and a
// double click that opens a document with its application.
#include "shell/core/document_tree.h"

#include <QDialog>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <functional>

class QPdfDocument;
class QPdfView;
class QSpinBox;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell
{

// The icons of the tree, kept for the whole run: an extension's icon is looked up once.
class DocumentIcons
{
public:
    DocumentIcons();
    static DocumentIcons &shared();

    enum Standard { File = 0, FolderClosed = 1, FolderOpen = 2, Program = 14, StandardCount = 15 };
    QIcon standard(int position) const;
    // The icon of a file: a program's icon, an icon file's own picture, else its kind's.
    QIcon fileIcon(const QFileInfo &file);
    int lookups() const { return m_lookups; }
    // How a kind's icon is found (the desktop's by default); tests count the calls.
    std::function<QIcon(const QFileInfo &file)> lookup;

private:
    QList<QIcon> m_standard;
    QHash<QString, QIcon> m_byExtension;
    int m_lookups = 0;
};

class DocumentBrowser : public QDialog
{
    Q_OBJECT
public:
    explicit DocumentBrowser(QWidget *parent = nullptr,
                             DocumentIcons &icons = DocumentIcons::shared());
    ~DocumentBrowser() override;

    // The folder to show; the tree is read again at each showing.
    void SetThePath(const QString &root) { m_root = root; }
    // Second build: the whole documentation tree is shown and the node named by the key path's
    // last folder is selected when the window opens ("Not found!" when there is none).
    void SetThePath(const QString &keyPath, const QString &root)
    {
        m_key = keyPath;
        m_root = root;
    }
    QString root() const { return m_root; }
    QString keyPath() const { return m_key; }

    // Opens a document or folder with its application (reported through the main window).
    std::function<void(const QString &path)> openDocument;

    QTreeWidget *tree() const { return m_tree; }
    QPdfView *preview() const { return m_view; }
    QString lastPreviewed() const { return m_lastPreviewed; }
    QString previewedDocument() const { return m_previewed; }
    int previewLoads() const { return m_loads; }
    // The full path of a node (the root for the top node).
    QString nodePath(const QTreeWidgetItem *item) const;

public slots:
    void rebuild();         // reads the folder again; done before each showing
    void expandAll();       // "Expand"
    void collapseAll();     // "Collapse"
    void openSelected();    // "Show Preview" and a double click
    void previewSelected(); // a click

private:
    void addChildren(QTreeWidgetItem *parent, const DocumentNode &node);
    // Selects the node the key path names; false when the tree has none.
    bool selectKey();

    DocumentIcons &m_icons;
    QString m_root;
    QString m_key;
    QString m_lastPreviewed;
    QString m_previewed;
    int m_loads = 0;
    QTreeWidget *m_tree = nullptr;
    QPdfDocument *m_document = nullptr;
    QPdfView *m_view = nullptr;
    QSpinBox *m_page = nullptr;
    QComboBox *m_zoom = nullptr;
};

} // namespace shell
