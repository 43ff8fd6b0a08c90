-- The received cheques the company held when it began keeping its treasury here: one row per opening receipt
-- (kind 207, Established = 1) of every fiscal year, with its place (1 in the box, 3 with a bank, 4 with a
-- lawyer), the receiver and date of its opening hand-over (the 208 line that follows the receipt line) and
-- whether a later step has taken the cheque (Used). Needs the window's right (209) or one of its own.
DROP FUNCTION IF EXISTS Exr.Fun_OpeningCheques(integer);
CREATE FUNCTION Exr.Fun_OpeningCheques(p_company integer)
RETURNS TABLE (RecNo integer, DRecNo integer, DocumentNo integer, DocumentDate varchar, IndexNow smallint,
               NameNow varchar, RNCash integer, CodeCash varchar, NameCash varchar, RNValuta integer,
               CodeValuta varchar, NameValuta varchar, RNPersona integer, RNCompany integer, CodeFormal varchar,
               NameFormal varchar, RNAccountBank integer, DRNPersona integer, DRNCompany integer,
               CodeAccount varchar, NameAccount varchar, TransferDate varchar, RNMoein integer,
               CodeMoein varchar, NameMoein varchar, Id_OperationConsts integer, NameOperation varchar,
               DRNBank integer, NameBank varchar, NameArm varchar, Serial bigint, Series varchar, Date varchar,
               Num numeric, RateValuta numeric, Rial numeric, Des varchar, Used boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
BEGIN
    IF v_user <> 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a
                                    WHERE a.Company = p_company AND a.UserID = v_user
                                      AND a.StateIndex IN (209, 210, 211, 212)) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    SELECT h.RecNo, d.DRecNo, h.DocumentNo, h.DocumentDate, coalesce(h.IndexNow, 1)::smallint,
           (CASE coalesce(h.IndexNow, 1) WHEN 3 THEN 'واگذار به بانک' WHEN 4 THEN 'واگذار به وکیل'
                                         ELSE 'نزد صندوق' END)::varchar,
           h.RNCash, c.CodeCash, c.NameCash, d.DRNValuta, v.CodeFormal, v.NameValuta, h.RNPersona, h.RNCompany,
           p.CodeFormal, p.NameFormal, t.RNAccountBank_Formal, t.RNPersona, t.RNCompany, r.CodeFormal,
           r.NameFormal, t.DocumentDate, d.RNMoein, m.CodeMoein, m.NameMoein, d.Id_OperationConsts,
           o.NameOperation, d.DRNBank, b.NameBank, d.NameArm, d.Serial, d.Series, d.Date, d.Num, d.RateValuta,
           d.Rial, d.Des,
           EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument l
                     JOIN Tbl_Exr_HeadDocument k ON k.Company = l.Company AND k.RecNo = l.RefRecNo
                    WHERE l.Company = p_company AND l.Series = d.Series AND l.Serial = d.Serial
                      AND l.RefRecNo <> h.RecNo AND l.RefRecNo IS DISTINCT FROM t.RecNo
                      AND k.IndexDocument IN (208, 209, 210, 211, 212, 213, 214, 215, 218, 219))
      FROM Tbl_Exr_HeadDocument h
      JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN LATERAL (
            SELECT k.RecNo, k.DocumentDate, k.RNAccountBank_Formal, k.RNPersona, k.RNCompany
              FROM Tbl_Exr_DetailDocument l
              JOIN Tbl_Exr_HeadDocument k ON k.Company = l.Company AND k.RecNo = l.RefRecNo
             WHERE l.Company = p_company AND l.AdvertRecNo = d.DRecNo AND k.IndexDocument = 208
               AND k.Established = 1
             ORDER BY l.DRecNo LIMIT 1) t ON coalesce(h.IndexNow, 1) IN (3, 4)
      LEFT JOIN Tbl_Acc_DefineCash c ON c.Company = p_company AND c.RecNo = h.RNCash
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = p_company AND v.RecNo = d.DRNValuta
      LEFT JOIN View_Acc_ListFormal p ON p.Company = p_company AND p.RecNo = coalesce(h.RNPersona, h.RNCompany)
      LEFT JOIN View_Acc_ListFormal r
        ON r.Company = p_company AND r.RecNo = coalesce(t.RNAccountBank_Formal, t.RNPersona, t.RNCompany)
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = d.RNMoein
      LEFT JOIN LATERAL (
            SELECT x.NameOperation FROM Tbl_Exr_DefineOperation x
             WHERE x.Company = p_company AND x.RNMoein = d.RNMoein AND x.Id_OperationConsts = d.Id_OperationConsts
             ORDER BY x.RecNo LIMIT 1) o ON true
      LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = p_company AND b.RecNo = d.DRNBank
     WHERE h.Company = p_company AND h.IndexDocument = 207 AND h.Established = 1
       -- Not those with a bank account hidden from the user.
       AND coalesce(t.RNAccountBank_Formal <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true)
     ORDER BY h.DocumentNo, h.RecNo, d.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_OpeningCheques(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_OpeningCheques(integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_OpeningCheques IS
    'The opening received cheques, one row per opening receipt with its hand-over. Called by the opening cheques window.';
