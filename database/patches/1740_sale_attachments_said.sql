-- The attachment tables ask no right by design: the window of what a file is attached to decides who may
-- attach, as for every module's attachments. Their comments say so.
COMMENT ON TABLE Sal.Tbl_AttachFileDocument IS
    'Files attached to sale documents and customers; written by every user of the company by design (the owning window decides who may attach), so no right is asked.';
COMMENT ON TABLE Sal.Tbl_AttachFileTreaty IS
    'Files attached to sale contracts; written by every user of the company by design (the owning window decides who may attach), so no right is asked.';
