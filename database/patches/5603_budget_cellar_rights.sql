-- The users' rights on a budget warehouse: budget's own table, kept as the warehouses' own
-- (Tbl_Clr_PermissionCellar) and under the same rights (1370 to 1372, below the access-rights item 1355); a
-- warehouse with users' rights is not deleted. The owning server of a budget warehouse is one of the
-- company's servers (dbo.Trg_Bud_DefineCellar).
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_PermissionCellar (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNCellar integer NOT NULL,
    UserID integer NOT NULL,
    ViewDocument smallint NOT NULL DEFAULT 0,
    InsertDocument smallint NOT NULL DEFAULT 0,
    ConfValue smallint NOT NULL DEFAULT 0,
    NotConfValue smallint NOT NULL DEFAULT 0,
    Pricing smallint NOT NULL DEFAULT 0,
    Del_Pricing smallint NOT NULL DEFAULT 0,
    Show_Pricing smallint NOT NULL DEFAULT 0,
    Active smallint NOT NULL DEFAULT 1,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RNCellar, UserID),
    CONSTRAINT tbl_bud_permissioncellar_cellar FOREIGN KEY (Company, RNCellar)
        REFERENCES dbo.Tbl_Bud_DefineCellar (Company, RecNo)
);
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Bud_PermissionCellar TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_PermissionCellar', 1370, 1371, 1372, 'Company', true);
