#pragma once
// The "3D" group of the chart option dialogs: "3 Dimensions", "Orthogonal", the depth and the
// rotation, elevation and perspective sliders. The group holds the settings; its dialog puts
// them on the chart it styles whenever they change.
#include "tool_common/ui/plot_options/chart_state.h"

#include <QGroupBox>

class QCheckBox;
class QSlider;
class QSpinBox;

namespace toolcommon::plotoptions
{

// How a dialog lays the group out. The sliders act only on a chart seen in perspective: while
// "Orthogonal" is ticked they are either disabled, the reason in their tooltip, or left enabled
// and the reason shown in a message when the pointer enters one.
struct View3DGroupStyle {
    bool depthBeforeOrthogonal = true;
    QString depthCaption = QStringLiteral("3D%");
    int minimumDepth = 0;
    bool orthogonalDisablesSliders = true;
    bool hintOnSliderCaptions = false; // the tooltip on the captions too
};

class View3DGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit View3DGroup(const View3DGroupStyle &style, QWidget *parent = nullptr);

    View3D view() const;
    // Sets the controls as the settings say, without reporting a change.
    void setView(const View3D &view);

    QCheckBox *orthogonalBox() const { return m_orthogonal; }
    QSlider *rotationSlider() const { return m_rotation; }

signals:
    // A control was changed; view() holds the new settings.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enableSliders();

    View3DGroupStyle m_style;
    QCheckBox *m_view3D;
    QCheckBox *m_orthogonal;
    QSpinBox *m_depth;
    QSlider *m_rotation;
    QSlider *m_elevation;
    QSlider *m_perspective;
};

} // namespace toolcommon::plotoptions
