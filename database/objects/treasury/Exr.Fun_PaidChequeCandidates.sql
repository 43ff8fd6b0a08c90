-- The issued cheques a step of kind p_kind (204 due, 205 guarantee made ordinary, 206 return) may take in a
-- document dated p_date (any date when null) on bank account p_account (null: any) or, for a return, from
-- receiver p_party (null: any), the lines of document p_recno (0 for a new one) left out: the rule of
-- Exr.Fun_PaidChequeFault, which the save holds again under each cheque's lock. Needs the step's new or edit
-- right; only cheques of bank accounts the user may use. The steps of issued notes (234 to 236) list the notes.
CREATE OR REPLACE FUNCTION Exr.Fun_PaidChequeCandidates(p_company integer, p_kind integer, p_account integer,
                                                        p_party integer, p_date varchar, p_recno integer)
RETURNS SETOF Exr.Typ_ChequeCandidate LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
BEGIN
    IF v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Exr.Tbl_DocumentKindRights r
                                     JOIN Tbl_Main_DefineAccessUser a ON a.StateIndex IN (r.NewRight, r.EditRight)
                                    WHERE r.IndexDocument = p_kind
                                      AND (p_kind BETWEEN 204 AND 206 OR p_kind BETWEEN 234 AND 236)
                                      AND a.Company = p_company AND a.UserID = v_user) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    SELECT c.AdvertRecNo, c.Series, c.Serial, c.Pos, c.PosDate, c.IssueDate, c.DueDate, c.Num, c.RateValuta,
           c.Rial, c.Valuta, c.LatestOperation, c.IssueOperation, c.Des, NULL::varchar, a.NameFormal,
           c.PayeePersona, c.PayeeCompany, f.CodeFormal, f.NameFormal, NULL::smallint, c.Account, a.CodeFormal,
           a.NameFormal, c.PayeeCash, NULL::varchar, 0::smallint
      FROM Exr.Fun_IssuedCheques(p_company, coalesce(p_recno, 0),
                                 CASE WHEN p_kind BETWEEN 234 AND 236 THEN 233 ELSE 203 END) c
      LEFT JOIN View_Acc_ListFormal a ON a.Company = p_company AND a.RecNo = c.Account AND a.StateFormal = 7
      LEFT JOIN View_Acc_ListFormal f ON f.Company = p_company
           AND f.RecNo = coalesce(c.PayeePersona, c.PayeeCompany, c.PayeeBank, c.PayeeCash)
           AND f.StateFormal = CASE WHEN c.PayeePersona IS NOT NULL THEN 2 WHEN c.PayeeCompany IS NOT NULL THEN 3
                                    WHEN c.PayeeBank IS NOT NULL THEN 7 ELSE 11 END
     WHERE (v_user = 0 OR dbo.Fun_Acc_AccountBankReadable(p_company, c.Account))
       AND Exr.Fun_PaidChequeFault(p_kind, p_account, p_party, p_date, c.Serial, c.Pos, c.PosDate,
                                   c.IssueOperation, c.DueDate, c.Account,
                                   coalesce(c.PayeePersona, c.PayeeCompany, c.PayeeBank), c.Leaf,
                                   c.Invalidate) IS NULL
     ORDER BY c.DueDate COLLATE "C", c.Serial, c.Series;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_PaidChequeCandidates(integer, integer, integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_PaidChequeCandidates(integer, integer, integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_PaidChequeCandidates IS
    'The issued cheques a due, guarantee-made-ordinary or return step may take. Called by those steps'' windows.';
