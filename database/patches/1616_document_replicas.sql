-- Which warehouse documents have reached which other server of a replicated database, as they were then:
-- per document and server, the sum of what the document holds (Clr.Fun_DocumentSum) when the server
-- had it. Written by the replication (Rep.SP_RecordDocumentReplica, the installation's own); read by the
-- pricing launcher's check that the documents before its date have reached every other server.
CREATE TABLE IF NOT EXISTS Rep.Tbl_DocumentReplica (
    Company integer NOT NULL,
    RNServer integer NOT NULL,
    RecNo integer NOT NULL,
    CheckSum varchar(32) NOT NULL,
    RecordedAt timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (Company, RecNo, RNServer)
);
REVOKE ALL ON Rep.Tbl_DocumentReplica FROM PUBLIC;
COMMENT ON TABLE Rep.Tbl_DocumentReplica IS
    'Warehouse documents known to have reached another server of the company, with the sum of their contents then. Written only by Rep.SP_RecordDocumentReplica.';
