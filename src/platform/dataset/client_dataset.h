#pragma once

#include "platform/dataset/dataset.h"
#include "platform/dataset/params.h"
#include "platform/dataset/provider.h"

namespace zuvera::dataset {

// An in-memory dataset filled by a provider and written back through it
// (see Provider for the transaction rule of applyUpdates).
class ClientDataSet : public DataSet {
    Q_OBJECT

public:
    explicit ClientDataSet(QObject* parent = nullptr)
        : DataSet(parent) {}

    void setProvider(Provider* provider) { m_provider = provider; }
    Provider* provider() const { return m_provider; }

    // Replaces the provider query's SQL at the next open.
    void setCommandText(const QString& sql) { m_commandText = sql; }
    const QString& commandText() const { return m_commandText; }

    // Sent to the provider's query at open; the query's parameter names are
    // added before the before-open step runs.
    Params& params() { return m_params; }

    void open() override;
    int applyUpdates(int maxErrors);

    // Called once per refused row, after the apply ended.
    std::function<void(const RefusedRow&)> onReconcileError;

private:
    Provider* m_provider = nullptr;
    QString m_commandText;
    Params m_params;
};

} // namespace zuvera::dataset
