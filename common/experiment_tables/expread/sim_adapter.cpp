/*
 * Hands the identification and block lines to the simulation-control readers and acts as their
 * notice sink, stamping each notice with the path and line last set before sending it on.
 */
#include "common/experiment_tables/expread/read_messages.h"
#include "common/experiment_tables/expread/sim_readers.h"

namespace exptables
{

using namespace exptables;

SimControlsAdapter::SimControlsAdapter(QSqlDatabase db, QString programFolder,
                                       ExperimentFileType type, CropModelCheck checkModel,
                                       platform::NoticeSink &messages)
    : m_db(std::move(db)), m_programFolder(std::move(programFolder)), m_type(type),
      m_checkModel(std::move(checkModel)), m_messages(messages), m_defaults(builtInSimDefaults())
{
    // Built here on the built-in defaults, because setStatements() needs a reader even before
    // readSimDefaults() has run.
    m_reader = std::make_unique<SimControlsReader>(m_db, m_defaults, m_checkModel, this);
}

SimControlsAdapter::~SimControlsAdapter() = default;

void SimControlsAdapter::readSimDefaults()
{
    m_defaults = ReadSimDefaults(m_programFolder, m_type, m_checkModel);
    m_reader = std::make_unique<SimControlsReader>(m_db, m_defaults, m_checkModel, this);
    // The statements were given to the reader just replaced, so the new one must get them again.
    m_reader->setStatements(m_statements);
}

void SimControlsAdapter::expDetailsRead(const ExpIdentification &id)
{
    // Clears the line left by an earlier block, which a notice raised here would otherwise carry.
    m_line = 0;
    ExpDetailsRead(m_db, ParsedExpDetails{id.INSTE, id.SITEE, id.EXPTNO, id.CODE, id.ENAME}, this,
                   m_statements);
}

bool SimControlsAdapter::readBlock(SimBlock block, const std::string &line, int fileLine)
{
    m_line = fileLine;
    return m_reader->read(block, line).ok;
}

void SimControlsAdapter::notify(const platform::Notice &notice)
{
    platform::Notice m = notice;
    m.where.file = m_path;
    m.where.line = m_line;
    m_messages.notify(m);
}

} // namespace exptables
