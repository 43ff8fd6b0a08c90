-- An asset has one state row of each rank (Ranking 1 its first, written by its establishment or
-- acquisition; each change the next). Before this key, two imports of one workbook at once could leave an
-- asset two rows of a rank. A database that holds such rows keeps, of each rank, the row of the lowest key
-- and moves the others, whole, to Tbl_Ass_AssetModifySetAside (no later reader takes them for the asset's
-- state; the administrator may look at them), so that the upgrade never fails on them and nothing is lost.
CREATE TABLE Tbl_Ass_AssetModifySetAside (LIKE Tbl_Ass_AssetModify);
ALTER TABLE Tbl_Ass_AssetModifySetAside ADD COLUMN SetAsideAt timestamp(3) NOT NULL DEFAULT localtimestamp;
REVOKE ALL ON Tbl_Ass_AssetModifySetAside FROM tarvanel_user, PUBLIC;
COMMENT ON TABLE Tbl_Ass_AssetModifySetAside IS
    'State rows of assets that repeated a rank of their asset when the rank became unique (patch 8987), kept whole for the administrator; no user role reads them.';

DO $$
DECLARE
    v_moved integer;
BEGIN
    WITH surplus AS (
        DELETE FROM Tbl_Ass_AssetModify m
         WHERE EXISTS (SELECT 1 FROM Tbl_Ass_AssetModify k
                        WHERE k.Company = m.Company AND k.RefRecNo = m.RefRecNo AND k.Ranking = m.Ranking
                          AND k.RecNo < m.RecNo)
        RETURNING m.*)
    INSERT INTO Tbl_Ass_AssetModifySetAside SELECT * FROM surplus;
    GET DIAGNOSTICS v_moved = ROW_COUNT;
    IF v_moved > 0 THEN
        RAISE WARNING '% ردیف وضعیت دارایی که رتبه دارایی خود را تکرار می کرد به Tbl_Ass_AssetModifySetAside منتقل شد.',
            v_moved;
    END IF;
END $$;

DROP INDEX Tbl_Ass_AssetModify_Asset;
ALTER TABLE Tbl_Ass_AssetModify
    ADD CONSTRAINT UQ_Tbl_Ass_AssetModify_Ranking UNIQUE (Company, RefRecNo, Ranking);
