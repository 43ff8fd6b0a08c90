-- Takes back what a plaque change, rate and method change or internal transfer did: each thread a rate
-- change gave a new life gets its former one back, and the document's rows and the state rows it made go
-- (their plaques are released with them). The header stays. Internal to the change save and delete (no
-- grant).
CREATE OR REPLACE FUNCTION dbo.SP_Ass_UndoChange(p_company integer, p_change integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    UPDATE Tbl_Ass_CalcThread t
       SET CompleteDay = k.CompleteDay, DaysRemain = k.DaysRemain, EndDate = coalesce(k.EndDate, t.EndDate),
           CompleteDate = coalesce(k.CompleteDate, t.CompleteDate)
      FROM Tbl_Ass_ModifyThread k
     WHERE k.Company = p_company AND k.RefModify = p_change AND t.Company = k.Company AND t.RecNo = k.RNThread;
    DELETE FROM Tbl_Ass_ModifyThread k WHERE k.Company = p_company AND k.RefModify = p_change;
    DELETE FROM Tbl_Ass_DetailModify x WHERE x.Company = p_company AND x.RefRecNo = p_change;
    DELETE FROM Tbl_Ass_AssetModify m WHERE m.Company = p_company AND m.RefModify = p_change;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_UndoChange(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Ass_UndoChange IS
    'Takes back the rows, state rows and thread lives of an asset change document. Called by dbo.SP_Ass_SaveChange and dbo.SP_Ass_DeleteChange.';
