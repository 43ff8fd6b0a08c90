-- A number that every change of the interface-text catalogue raises (Main.Trg_TextCatalogueStamp), so a
-- program that keeps the texts it read knows, with one small read, when they are out of date.
CREATE TABLE Main.Tbl_TextCatalogueStamp (
    Stamp bigint NOT NULL
);
INSERT INTO Main.Tbl_TextCatalogueStamp (Stamp) VALUES (0);

GRANT SELECT ON Main.Tbl_TextCatalogueStamp TO tarvanel_user;
