-- The article editor's work on the session user's scratch rows, in the caller's transaction; the tags of
-- p_operation run in this order:
--   {Defalut}  the document's entries deleted: its manual articles go, its automatic ones lose their cost
--              centre and project, and it becomes confirmed (1). Needs the kind's edit right; refused when the
--              document is posted or another session holds its edit mark.
--   {DelTemp}  the user's scratch rows of the company cleared.
--   {Fetch}    the document's articles copied in as scratch rows, in their order after the user's rows
--              already there (so the articles of several documents follow each other), with the codes and
--              names the editor shows.
DROP FUNCTION IF EXISTS Exr.SP_ManageTempDetailAccounting(text, integer, integer);
CREATE FUNCTION Exr.SP_ManageTempDetailAccounting(p_operation text, p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
BEGIN
    IF position('{Defalut}' IN p_operation) > 0 THEN
        PERFORM Exr.Fun_LockForArticles(p_company, p_recno);
        DELETE FROM Tbl_Exr_DetailAccounting a
         WHERE a.Company = p_company AND a.RefRecNo = p_recno AND coalesce(a.RefDRecNo, 0) <= 0;
        UPDATE Tbl_Exr_DetailAccounting a SET RNProject = NULL, RNCostcenter = NULL
         WHERE a.Company = p_company AND a.RefRecNo = p_recno;
        -- Taking the entries back is a note's or temporary document's way back to confirmed (the state
        -- trigger).
        PERFORM Main.SP_SwitchRule('Exr.Entries', true);
        UPDATE Tbl_Exr_HeadDocument d SET IndexState = 1 WHERE d.Company = p_company AND d.RecNo = p_recno;
        PERFORM Main.SP_SwitchRule('Exr.Entries', false);
    END IF;
    IF position('{DelTemp}' IN p_operation) > 0 THEN
        DELETE FROM Tbl_Exr_TempDetailAccounting t WHERE t.Company = p_company AND t.UserID = v_user;
    END IF;
    IF position('{Fetch}' IN p_operation) > 0 THEN
        INSERT INTO Tbl_Exr_TempDetailAccounting (
            Company, UserID, DRecNo, RefRecNo, RefDRecNo, Row, RNMoein, RNOther, RNPersona, RNCompany, RNCredibility,
            RNAccountBank, RNCash, RNCellar, RNAsset, RNSaleGroupObject, RNSaleGroupCustomer, DRNGroupFormal,
            RNCostcenter, DRNGroupCostFormal, RNProject, DRNGroupProjectFormal, RNValuta, Debtor, Creditor, VDebtor,
            VCreditor, CurEqualRate, Des, Date, Serial, Id_OperationConsts, RNArm, IndexDocument, IndexKind1,
            CodeMoein, CodeFormal, CodeCostCenter, CodeProject, CodeValuta, NameGroup, NameTotal, NameMoein,
            NameFormal, NameCostCenter, NameProject, NameValuta, NameArm, StateFormal, Formal, MultipleMode, IsValuta)
        SELECT p_company, v_user, a.DRecNo, a.RefRecNo, a.RefDRecNo,
               (SELECT coalesce(max(x.Row), 0) FROM Tbl_Exr_TempDetailAccounting x
                 WHERE x.Company = p_company AND x.UserID = v_user) + row_number() OVER (ORDER BY a.Row), a.RNMoein, a.RNOther, a.RNPersona,
               a.RNCompany, a.RNCredibility, coalesce(a.RNAccountBank, h.RNAccountBank), a.RNCash, a.RNCellar,
               a.RNAsset, a.RNSaleGroupObject, a.RNSaleGroupCustomer, a.DRNGroupFormal, a.RNCostcenter,
               a.DRNGroupCostFormal, a.RNProject, a.DRNGroupProjectFormal, a.RNValuta, a.Debtor, a.Creditor,
               CASE WHEN m.Formal LIKE '%{8}%' THEN a.VDebtor ELSE 0 END,
               CASE WHEN m.Formal LIKE '%{8}%' THEN a.VCreditor ELSE 0 END, a.CurEqualRate, a.Des, a.Date, a.Serial,
               coalesce(a.Id_OperationConsts, -1), a.RNArm, h.IndexDocument, h.IndexKind1, m.CodeMoein,
               f.CodeFormal, cc.CodeCostCenter, pr.CodeProject,
               CASE WHEN m.Formal LIKE '%{8}%' THEN v.CodeFormal END, g.NameGroup, t.NameTotal, m.NameMoein,
               f.NameFormal, cc.NameCostCenter, pr.NameProject,
               CASE WHEN m.Formal LIKE '%{8}%' THEN v.NameValuta END, arm.NameArm, coalesce(f.StateFormal, 0),
               m.Formal, o.Multiple OR coalesce(a.Id_OperationConsts, 0) >= 500, coalesce(o.IsValuta, false)
          FROM Tbl_Exr_DetailAccounting a
          JOIN Tbl_Exr_HeadDocument h ON h.Company = a.Company AND h.RecNo = a.RefRecNo
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = a.Company AND m.RecNo = a.RNMoein
          LEFT JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
          LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
          LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = a.Company AND cc.RecNo = a.RNCostcenter
          LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = a.Company AND pr.RecNo = a.RNProject
          LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = a.Company AND v.RecNo = a.RNValuta
          LEFT JOIN Tbl_Main_DefineArm arm ON arm.Company = a.Company AND arm.RecNo = a.RNArm
          LEFT JOIN LATERAL (
                SELECT l.CodeFormal, l.NameFormal, l.StateFormal FROM View_Acc_ListFormal l
                 WHERE l.Company = a.Company
                   AND l.RecNo = coalesce(a.RNOther,
                                          CASE WHEN m.Formal LIKE '%{2}%' THEN a.RNPersona END,
                                          CASE WHEN m.Formal LIKE '%{3}%' THEN a.RNCompany END, a.RNCredibility,
                                          CASE WHEN m.Formal LIKE '%{7}%'
                                               THEN coalesce(a.RNAccountBank, h.RNAccountBank) END,
                                          a.RNAsset, a.RNCash, a.RNCellar, a.RNSaleGroupObject, a.RNSaleGroupCustomer)
                 LIMIT 1) f ON true
          LEFT JOIN LATERAL (
                SELECT bool_or(d.RNMoein = a.RNMoein AND d.IsValuta = 1) AS IsValuta,
                       count(*) FILTER (WHERE d.IsValuta = (SELECT d2.IsValuta FROM Tbl_Exr_DefineOperation d2
                                                             WHERE d2.Company = a.Company
                                                               AND d2.Id_OperationConsts = a.Id_OperationConsts
                                                               AND d2.RNMoein = a.RNMoein LIMIT 1)) > 1 AS Multiple
                  FROM Tbl_Exr_DefineOperation d
                 WHERE d.Company = a.Company AND d.Id_OperationConsts = a.Id_OperationConsts) o ON true
         WHERE a.Company = p_company AND a.RefRecNo = p_recno
         ORDER BY a.Row;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_ManageTempDetailAccounting(text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_ManageTempDetailAccounting(text, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_ManageTempDetailAccounting IS
    'Clears, fills and resets the article editor''s scratch rows and a document''s entries; the contract is in the file''s head. Called by TForm_Exr_Accounting and the batch voucher issue.';
