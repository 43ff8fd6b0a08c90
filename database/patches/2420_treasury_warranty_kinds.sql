-- The kinds of guarantee letter (their titles), which the treasury's lists of letters show; the guarantee
-- windows add what else they keep. Read by every user of the company, written under the right of their
-- window.
CREATE TABLE IF NOT EXISTS Tbl_Exr_WarrantyKind (
    Company integer NOT NULL,
    Id integer NOT NULL,
    Title varchar(200) NOT NULL,
    PRIMARY KEY (Company, Id)
);
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Exr_WarrantyKind TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Exr_WarrantyKind', 763, 763, 763, 'Company', true);
