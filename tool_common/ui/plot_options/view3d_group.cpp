#include "tool_common/ui/plot_options/view3d_group.h"

#include "tool_common/ui/message_box.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QSlider>
#include <QSpinBox>

namespace toolcommon::plotoptions
{

namespace
{
const QString OrthogonalHint =
    QStringLiteral("Orthogonal must be set to false for this to act on chart.");

QCheckBox *namedCheckBox(const QString &text, const QString &name)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(name);
    return box;
}

QSlider *angleSlider(const QString &name, int maximum)
{
    auto *s = new QSlider(Qt::Horizontal);
    s->setObjectName(name);
    s->setRange(0, maximum);
    return s;
}
} // namespace

View3DGroup::View3DGroup(const View3DGroupStyle &style, QWidget *parent)
    : QGroupBox(QStringLiteral("3D"), parent), m_style(style),
      m_view3D(namedCheckBox(QStringLiteral("3 Dimensions"), QStringLiteral("view3D"))),
      m_orthogonal(namedCheckBox(QStringLiteral("Orthogonal"), QStringLiteral("orthogonal"))),
      m_depth(new QSpinBox), m_rotation(angleSlider(QStringLiteral("rotation"), 360)),
      m_elevation(angleSlider(QStringLiteral("elevation"), 360)),
      m_perspective(angleSlider(QStringLiteral("perspective"), 100))
{
    m_depth->setObjectName(QStringLiteral("depthPercent"));
    m_depth->setRange(style.minimumDepth, 100);

    auto *form = new QFormLayout(this);
    form->addRow(m_view3D);
    if (style.depthBeforeOrthogonal) {
        form->addRow(style.depthCaption, m_depth);
        form->addRow(m_orthogonal);
    } else {
        form->addRow(m_orthogonal);
        form->addRow(style.depthCaption, m_depth);
    }
    for (auto [s, caption] : {std::pair{m_rotation, "Rotation"},
                              {m_elevation, "Elevation"},
                              {m_perspective, "Perspective"}}) {
        form->addRow(QString::fromLatin1(caption), s);
        if (style.orthogonalDisablesSliders) {
            s->setToolTip(OrthogonalHint);
            if (style.hintOnSliderCaptions)
                form->labelForField(s)->setToolTip(OrthogonalHint);
        } else {
            s->installEventFilter(this);
        }
        connect(s, &QSlider::valueChanged, this, &View3DGroup::changed);
    }
    connect(m_view3D, &QCheckBox::toggled, this, &View3DGroup::changed);
    connect(m_depth, &QSpinBox::valueChanged, this, &View3DGroup::changed);
    connect(m_orthogonal, &QCheckBox::toggled, this, [this] {
        enableSliders();
        emit changed();
    });
}

View3D View3DGroup::view() const
{
    View3D view;
    view.on = m_view3D->isChecked();
    view.depthPercent = m_depth->value();
    view.orthogonal = m_orthogonal->isChecked();
    view.rotation = m_rotation->value();
    view.elevation = m_elevation->value();
    view.perspective = m_perspective->value();
    return view;
}

void View3DGroup::setView(const View3D &view)
{
    const QSignalBlocker b1(m_view3D), b2(m_orthogonal), b3(m_depth), b4(m_rotation),
        b5(m_elevation), b6(m_perspective);
    m_view3D->setChecked(view.on);
    m_orthogonal->setChecked(view.orthogonal);
    m_depth->setValue(view.depthPercent);
    m_rotation->setValue(view.rotation);
    m_elevation->setValue(view.elevation);
    m_perspective->setValue(view.perspective);
    enableSliders();
}

void View3DGroup::enableSliders()
{
    if (!m_style.orthogonalDisablesSliders)
        return;
    for (QSlider *s : {m_rotation, m_elevation, m_perspective})
        s->setEnabled(!m_orthogonal->isChecked());
}

bool View3DGroup::eventFilter(QObject *watched, QEvent *event)
{
    // Entering a slider while the projection is orthogonal says why it does nothing.
    if (event->type() == QEvent::Enter && m_orthogonal->isChecked() &&
        (watched == m_rotation || watched == m_elevation || watched == m_perspective))
        showInformation(window(), OrthogonalHint);
    return QGroupBox::eventFilter(watched, event);
}

} // namespace toolcommon::plotoptions
