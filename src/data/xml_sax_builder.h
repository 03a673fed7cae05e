#pragma once

#include "platform/error/user_error.h"

#include <memory>
#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>
#include <vector>

namespace zuvera::os {
class WholeFile;
}

// Writes an XML document element by element into memory, already in
// UTF-8; Salva writes it out in one piece. Used where a document is too
// large or too irregular for the data-binding classes.

enum class XmlEncoding {
    Utf8, // with byte-order mark
    Ansi, // written as ISO-8859-1; characters outside it become numeric references
};

class XmlSaxBuilderError : public zuvera::UserError {
public:
    using UserError::UserError;
    const QString& message() const { return text(); }
};

class IVomkXmlSaxBuilder {
public:
    virtual ~IVomkXmlSaxBuilder() = default;

    virtual IVomkXmlSaxBuilder& SetEncoding(XmlEncoding encoding) = 0;
    virtual IVomkXmlSaxBuilder& Identacao() = 0;
    virtual IVomkXmlSaxBuilder& Comentario(const QString& text) = 0;
    virtual IVomkXmlSaxBuilder& BeginTag(const QString& name) = 0;
    virtual IVomkXmlSaxBuilder& AddAttribute(const QString& name, const QString& value) = 0;
    virtual IVomkXmlSaxBuilder& AddValue(const QString& text) = 0;
    // The name is not checked: the innermost open element is closed.
    virtual IVomkXmlSaxBuilder& EndTag(const QString& name) = 0;
    // BeginTag(name).AddValue(text).EndTag(name) in one step.
    virtual IVomkXmlSaxBuilder& AddElement(const QString& name, const QString& text) = 0;
    // Replaces the file whole, or leaves the earlier one; raises XmlSaxBuilderError.
    virtual void Salva() = 0;

    virtual const QString& fileName() const = 0;
    // The document as Salva writes it.
    virtual QByteArray bytes() const = 0;
    // Writes bytes() into `arquivo`; false when a write fails.
    virtual bool escreveEm(zuvera::os::WholeFile& arquivo) const = 0;
};

// Saves documents that belong together: every file is replaced or none is.
// Raises XmlSaxBuilderError naming the file that failed and why.
void SalvaJuntos(const QList<IVomkXmlSaxBuilder*>& documentos);

class TVomkXmlSaxBuilder final : public IVomkXmlSaxBuilder {
public:
    // Users hold only the interface; the writer lives as long as they do.
    static std::shared_ptr<IVomkXmlSaxBuilder> Create(const QString& fileName);

    explicit TVomkXmlSaxBuilder(const QString& fileName);

    IVomkXmlSaxBuilder& SetEncoding(XmlEncoding encoding) override;
    IVomkXmlSaxBuilder& Identacao() override;
    IVomkXmlSaxBuilder& Comentario(const QString& text) override;
    IVomkXmlSaxBuilder& BeginTag(const QString& name) override;
    IVomkXmlSaxBuilder& AddAttribute(const QString& name, const QString& value) override;
    IVomkXmlSaxBuilder& AddValue(const QString& text) override;
    IVomkXmlSaxBuilder& EndTag(const QString& name) override;
    IVomkXmlSaxBuilder& AddElement(const QString& name, const QString& text) override;
    void Salva() override;
    const QString& fileName() const override { return FFilename; }
    QByteArray bytes() const override;
    bool escreveEm(zuvera::os::WholeFile& arquivo) const override;

private:
    struct TVomkXmlSaxBuilderTagStackItem {
        QString FName;
        bool FComConteudo = false; // has a child or a value: closes with its own end tag
        bool FTagValue = false;    // has a value: the end tag follows on the same line
    };

    void dropLevel();
    // The current block with room for `n` more bytes: a full block is
    // kept as it is and a new one begun.
    QByteArray& espaco(qsizetype n);
    void append(QStringView text);
    void appendTag(bool novaLinha, int tabs, QByteArrayView abre, QStringView name);
    [[noreturn]] static void noOpenTag();

    // The document as UTF-8, from the byte-order mark: full blocks, then
    // the one being written (`sb`). A large document grows by new blocks,
    // never copying what is written.
    std::vector<QByteArray> FBlocos;
    QByteArray sb;
    QString FFilename;
    XmlEncoding FEncoding = XmlEncoding::Utf8;
    std::vector<TVomkXmlSaxBuilderTagStackItem> FTagStack;
    bool FIndent = false;       // indentation on
    int FLevels = 0;            // tabs held for the current depth
    bool FStartTagOpen = false; // the buffer ends with a start tag that may still take attributes
};
