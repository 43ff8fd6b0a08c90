-- Two-way publications: tables both servers of a pair write and send each other (master data kept on
-- more than one server). PostgreSQL 15's subscriptions pass on every change they applied, so such a
-- table would come back to where it was made; these go through pglogical instead, whose subscriptions
-- send only the provider's own changes.
ALTER TABLE Rep.Tbl_DefinePublisher
    ADD COLUMN IF NOT EXISTS TwoWay smallint NOT NULL DEFAULT 0 CHECK (TwoWay IN (0, 1));
COMMENT ON COLUMN Rep.Tbl_DefinePublisher.TwoWay IS
    '1: a pglogical replication set instead of a publication; its receivers send the same tables back.';
-- The receiving server's side of a two-way publication: its subscription is pglogical's.
ALTER TABLE Rep.Tbl_ServerSender
    ADD COLUMN IF NOT EXISTS TwoWay smallint NOT NULL DEFAULT 0 CHECK (TwoWay IN (0, 1));
COMMENT ON COLUMN Rep.Tbl_ServerSender.TwoWay IS
    '1 when the sender''s publication is two-way: the subscription is pglogical''s and sends nothing back that came from here.';
