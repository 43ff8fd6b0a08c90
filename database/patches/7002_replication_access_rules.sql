-- Server-access rules are written only through the rules window's functions, under right 4030: on the
-- reference server for every server of the company, and on another server as the copy the reference
-- server sends it. Users read them (grants stay SELECT).
SELECT Main.SP_ProtectTable('Rep', 'Tbl_DefineAcceessServer', 4030, 4030, 4030);
-- A server's tree holds each form once.
CREATE UNIQUE INDEX IF NOT EXISTS UQ_Rep_DefineAcceessServer_Code
    ON Rep.Tbl_DefineAcceessServer (Company, RefRecNo, Code);
COMMENT ON TABLE Rep.Tbl_DefineAcceessServer IS
    'Server-access rules, one per server (RefRecNo, its ServerCode) and node of the form tree: access kind, the state a document is handed on from (FormType, RowFormType of Rep.Fun_AccessStatuses) and whether a sent record may change. Written by Rep.SP_Rep_DefineAccessServer, Rep.SP_CheckAccessServer and Rep.SP_ReceiveAccessRules under right 4030.';
