-- Users' roles may read which patches and server objects are installed, so that a log-in under a role
-- that cannot change the schema tells whether the database needs its administrator first.
GRANT SELECT ON Main.Tbl_SchemaPatch, Main.Tbl_SchemaObject TO tarvanel_user;
