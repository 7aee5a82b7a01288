# The message template: gettext's header, without a creation date, then the
# messages xgettext extracted (BODY, whose own header is left out), written to
# TEMPLATE where they changed.
file(READ ${BODY} body)
string(FIND "${body}" "\n\n" header_end)
math(EXPR body_start "${header_end} + 2")
string(SUBSTRING "${body}" ${body_start} -1 body)
set(header [=[# The messages of Veltrane to translate, extracted from the sources.
msgid ""
msgstr ""
"Project-Id-Version: Veltrane\n"
"Language: \n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\n"

]=])
file(WRITE ${TEMPLATE}.new "${header}${body}")
file(COPY_FILE ${TEMPLATE}.new ${TEMPLATE} ONLY_IF_DIFFERENT)
file(REMOVE ${TEMPLATE}.new ${BODY})
