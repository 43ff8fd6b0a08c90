-- The opening notes of a kind, issued (233) or received (237), of every fiscal year: one row per document
-- with its line, the names its keys stand for and why it may no longer change (Used, null when it may: a
-- later step took it, or its leaf was voided). A received note with a bank or a lawyer names its receiver and hand-over date
-- from its opening hand-over (238). Needs one of the kind's rights.
DROP FUNCTION IF EXISTS Exr.Fun_OpeningDrafts(integer, integer);
CREATE FUNCTION Exr.Fun_OpeningDrafts(p_company integer, p_kind integer)
RETURNS TABLE (RecNo integer, DRecNo integer, DocumentNo integer, DocumentDate varchar, IndexNow smallint,
               NameNow varchar, RNCash integer, CodeCash varchar, NameCash varchar, RNPersona integer,
               RNCompany integer, CodeFormal varchar, NameFormal varchar, RNAccountBank integer,
               DRNPersona integer, DRNCompany integer, CodeAccount varchar, NameAccount varchar,
               NameValuta varchar, TransferDate varchar, RNMoein integer, CodeMoein varchar, NameMoein varchar,
               Id_OperationConsts integer, NameOperation varchar, Operation varchar, DRNBank integer,
               NameBank varchar, NameArm varchar, CodeArm varchar, NumberAccount varchar, Name varchar,
               Tel varchar, Address varchar, DRNDraft integer, Serial bigint, Series varchar, Date varchar,
               Num numeric, Rial numeric, Des varchar, Used text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Exr.SP_CheckOpeningReader(p_company, p_kind, ARRAY[233, 237]);
    RETURN QUERY
    SELECT h.RecNo, d.DRecNo, h.DocumentNo, h.DocumentDate, h.IndexNow,
           (CASE h.IndexNow WHEN 1 THEN 'نزد صندوق' WHEN 3 THEN 'واگذار به بانک' WHEN 4 THEN 'واگذار به وکیل'
            END)::varchar,
           h.RNCash, c.CodeCash, c.NameCash, h.RNPersona, h.RNCompany, p.CodeFormal, p.NameFormal,
           coalesce(t.RNAccountBank_Formal, CASE WHEN p_kind = 233 THEN h.RNAccountBank END), t.RNPersona,
           t.RNCompany, a.CodeFormal, a.NameFormal, v.NameValuta, t.DocumentDate, d.RNMoein, m.CodeMoein,
           m.NameMoein, d.Id_OperationConsts, o.NameOperation, (d.Id_OperationConsts || ':' || d.RNMoein)::varchar,
           d.DRNBank, b.NameBank, d.NameArm, d.CodeArm, d.NumberAccount, d.Name, d.Tel, d.Address, d.DRNDraft,
           d.Serial, d.Series, d.Date, d.Num, d.Rial, d.Des,
           Exr.Fun_OpeningDraftUsed(p_company, h.RecNo)
      FROM Tbl_Exr_HeadDocument h
      JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN LATERAL (
            SELECT x.DocumentDate, x.RNAccountBank_Formal, x.RNPersona, x.RNCompany
              FROM Tbl_Exr_DetailDocument y
              JOIN Tbl_Exr_HeadDocument x ON x.Company = y.Company AND x.RecNo = y.RefRecNo
             WHERE y.Company = p_company AND y.AdvertRecNo = d.DRecNo AND x.IndexDocument = 238
               AND x.Established = 1
             ORDER BY y.DRecNo LIMIT 1) t ON p_kind = 237
      LEFT JOIN Tbl_Acc_DefineCash c ON c.Company = p_company AND c.RecNo = h.RNCash
      LEFT JOIN View_Acc_ListFormal p ON p.Company = p_company AND p.RecNo = coalesce(h.RNPersona, h.RNCompany)
      LEFT JOIN View_Acc_ListFormal a
        ON a.Company = p_company
       AND a.RecNo = CASE WHEN p_kind = 233 THEN h.RNAccountBank
                          ELSE coalesce(t.RNAccountBank_Formal, t.RNPersona, t.RNCompany) END
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = p_company AND v.RecNo = d.DRNValuta
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = d.RNMoein
      LEFT JOIN LATERAL (
            SELECT x.NameOperation FROM Tbl_Exr_DefineOperation x
             WHERE x.Company = p_company AND x.RNMoein = d.RNMoein AND x.Id_OperationConsts = d.Id_OperationConsts
             ORDER BY x.RecNo LIMIT 1) o ON true
      LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = p_company AND b.RecNo = d.DRNBank
     WHERE h.Company = p_company AND h.IndexDocument = p_kind AND h.Established = 1
       -- Not those with a bank account hidden from the user.
       AND coalesce(coalesce(t.RNAccountBank_Formal, CASE WHEN p_kind = 233 THEN h.RNAccountBank END)
                    <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true)
     ORDER BY h.DocumentNo, h.RecNo, d.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_OpeningDrafts(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_OpeningDrafts(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_OpeningDrafts IS
    'The opening issued or received notes, one row per document. Called by the notes'' opening-balance windows.';
