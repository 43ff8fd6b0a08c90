-- Confirms the vouchers of a fiscal year, in the caller's transaction: the lines of its note vouchers that
-- miss what their Moein asks for take the company's defaults (Tbl_Acc_DefineFormalAssumption): a line
-- with no detail account takes the default of the first kind its Moein lists that has one, with that
-- default's group when the line has none; a missing cost centre or project takes its default and group.
-- Then every note voucher becomes temporary (Acc.AccountingDocumentSetDocumentStateNo, with its right and
-- checks): all of them or none. Vouchers another module posted are not completed. Returns the number of
-- vouchers made temporary.
DROP FUNCTION IF EXISTS dbo.Sp_Arm_ConfirmTransferedDocuments(varchar, integer, integer);
CREATE FUNCTION dbo.Sp_Arm_ConfirmTransferedDocuments(p_fiscalyear varchar, p_company integer, p_userid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_defaults jsonb;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 456);
    SELECT to_jsonb(a) INTO v_defaults FROM Tbl_Acc_DefineFormalAssumption a WHERE a.Company = p_company;
    IF v_defaults IS NOT NULL THEN
        CREATE TEMP TABLE Tmp_Acc_ConfirmLines ON COMMIT DROP AS
        SELECT d.DRecNo, coalesce(m.Formal, '') AS Formal
          FROM Tbl_Acc_DetailDocumentAccounting d
          JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
         WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.DocumentStateNo = 1
           AND NOT dbo.Fun_Acc_Posted(h.BuildID)
           FOR UPDATE OF h;

        UPDATE Tbl_Acc_DetailDocumentAccounting d
           SET RNOther = CASE p.k WHEN 1 THEN p.acc ELSE d.RNOther END,
               RNPersona = CASE p.k WHEN 2 THEN p.acc ELSE d.RNPersona END,
               RNCompany = CASE p.k WHEN 3 THEN p.acc ELSE d.RNCompany END,
               RNCredibility = CASE p.k WHEN 6 THEN p.acc ELSE d.RNCredibility END,
               RNAccountBank = CASE p.k WHEN 7 THEN p.acc ELSE d.RNAccountBank END,
               RNCellar = CASE p.k WHEN 9 THEN p.acc ELSE d.RNCellar END,
               RNAsset = CASE p.k WHEN 10 THEN p.acc ELSE d.RNAsset END,
               RNCash = CASE p.k WHEN 11 THEN p.acc ELSE d.RNCash END,
               RNSaleGroupObject = CASE p.k WHEN 12 THEN p.acc ELSE d.RNSaleGroupObject END,
               RNSaleGroupCustomer = CASE p.k WHEN 13 THEN p.acc ELSE d.RNSaleGroupCustomer END,
               RNGroupFormal = coalesce(d.RNGroupFormal, p.grp)
          FROM Tmp_Acc_ConfirmLines l
          CROSS JOIN LATERAL (
              SELECT k.k, (v_defaults->>k.acc)::integer AS acc, (v_defaults->>k.grp)::integer AS grp
                FROM (VALUES (1, 'rnother', 'rngroupformalother'), (2, 'rnpersona', 'rngroupformalpersona'),
                             (3, 'rncompany', 'rngroupformalcompany'),
                             (6, 'rncredibility', 'rngroupformalcredibility'),
                             (7, 'rnaccountbank', 'rngroupformalaccountbank'), (9, 'rncellar', 'rngroupformalcellar'),
                             (10, 'rnasset', 'rngroupformalasset'), (11, 'rncash', 'rngroupformalcash'),
                             (12, 'rnsalegroupobject', 'rngroupformalsalegroupobject'),
                             (13, 'rnsalegroupcustomer', 'rngroupformalsalegroupcustomer')) AS k(k, acc, grp)
               WHERE position('{' || k.k || '}' IN l.Formal) > 0 AND v_defaults->>k.acc IS NOT NULL
               ORDER BY position('{' || k.k || '}' IN l.Formal)
               LIMIT 1) p
         WHERE d.DRecNo = l.DRecNo
           AND num_nonnulls(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar,
                            d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer) = 0;

        UPDATE Tbl_Acc_DetailDocumentAccounting d
           SET RNCostcenter = (v_defaults->>'rncostcenter')::integer,
               RNGroupCostFormal = coalesce(d.RNGroupCostFormal, (v_defaults->>'rngroupformalcostcenter')::integer)
          FROM Tmp_Acc_ConfirmLines l
         WHERE d.DRecNo = l.DRecNo AND d.RNCostcenter IS NULL AND position('{4}' IN l.Formal) > 0
           AND v_defaults->>'rncostcenter' IS NOT NULL;
        UPDATE Tbl_Acc_DetailDocumentAccounting d
           SET RNProject = (v_defaults->>'rnproject')::integer,
               RNGroupProjectFormal = coalesce(d.RNGroupProjectFormal, (v_defaults->>'rngroupformalproject')::integer)
          FROM Tmp_Acc_ConfirmLines l
         WHERE d.DRecNo = l.DRecNo AND d.RNProject IS NULL AND position('{5}' IN l.Formal) > 0
           AND v_defaults->>'rnproject' IS NOT NULL;
        DROP TABLE Tmp_Acc_ConfirmLines;
    END IF;
    RETURN Acc.AccountingDocumentSetDocumentStateNo(p_company, p_userid, p_fiscalyear);
END $$;
REVOKE ALL ON FUNCTION dbo.Sp_Arm_ConfirmTransferedDocuments(varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Sp_Arm_ConfirmTransferedDocuments(varchar, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Sp_Arm_ConfirmTransferedDocuments IS
    'Completes the note vouchers of a fiscal year from the company''s default detail accounts and makes them all temporary, or none. Called by the default detail-account dialog.';
