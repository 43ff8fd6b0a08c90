-- The statement lines of every trading party of a company in a period, one source for the statement of one
-- party and for the summary of all, so that a summary row always equals its party's statement: the lines of
-- general and opening vouchers (kind 1) on a customer group's second ledger of the party's groups or on a
-- warehouse kind's purchase ledgers, of the issuers p_user may see (the line's person, else its company, is
-- the party); sale invoices (kind 2; debit, or credit for a form kept on the credit side) and sale returns
-- (kind 3, credit), void documents and those without rows left out, of the processes not in p_hidden; the
-- lines of confirmed or posted customer notes (kind 9, one line a note: its increasing factors' lines on the
-- debit side, its decreasing ones' on the credit side). p_level 1 takes the normal forms listed in p_forms, 2 the sale and return
-- invoices; the warehouse's purchase receipts (kind 7, credit: the price rows' amount less other costs
-- plus tax and toll) and purchase returns (kind 8, debit: the stock-card value of a return of a receipt,
-- else as a receipt) of the document's detail account, confirmed ones only, of the warehouses in p_cellars
-- (null: every one); and the treasury's lines (kinds 4 to 6) through the treasury's own reader
-- Exr.Fun_PartyStatementRows, of the issuers p_user may see as the vouchers, and purchasing's service purchases and returns (kinds 7 and 8) through
-- dbo.Fun_Buy_PartyStatementRows, and the fixed-asset purchases (kind 10, credit) through the assets'
-- dbo.Fun_Ass_PartyStatementRows, each when its module is installed. DRecNo is the line of a voucher or treasury
-- line. A party is the detail account of the document's
-- customer; an inactive customer keeps its lines. Internal: called by the statement functions only, which
-- take the company and the hidden processes from the session; p_party narrows to one party.
DROP FUNCTION IF EXISTS Sal.Fun_StatementRows(integer, integer[], integer, integer[], varchar, varchar, integer,
                                              integer);
DROP FUNCTION IF EXISTS Sal.Fun_StatementRows(integer, integer[], integer, integer[], varchar, varchar, integer,
                                              integer, integer[]);
CREATE FUNCTION Sal.Fun_StatementRows(p_company integer, p_hidden integer[], p_level integer,
                                                 p_forms integer[], p_start varchar, p_end varchar,
                                                 p_party integer DEFAULT NULL, p_user integer DEFAULT NULL,
                                                 p_cellars integer[] DEFAULT NULL)
RETURNS TABLE (Party integer, CustomerCode varchar, NameFormal varchar, RecNo integer, DocumentNo integer,
               DocumentDate varchar, FormName varchar, Des varchar, Debtor numeric, Creditor numeric,
               vDebtor numeric, vCreditor numeric, ItemTag integer, DRecNo integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_reader text[];
BEGIN
    RETURN QUERY
    SELECT c.RefFormal, c.CustomerCode::varchar, c.CustomerName::varchar, h.RecNo, h.DocumentNo,
           h.DocumentDate::varchar, f.FormName::varchar,
           (CASE WHEN t.Kind = 3 THEN ' بابت فروش ' ELSE coalesce(left(h.FullDes, 1000), ' بابت فروش') END)::varchar,
           CASE WHEN t.Kind = 2 AND f.EssenceAccount = 0 THEN coalesce(h.SumTot, 0) ELSE 0 END,
           CASE WHEN t.Kind = 3 OR f.EssenceAccount = 1 THEN coalesce(h.SumTot, 0) ELSE 0 END,
           CASE WHEN t.Kind = 2 AND f.EssenceAccount = 0 THEN d.Currency ELSE 0 END,
           CASE WHEN t.Kind = 3 OR f.EssenceAccount = 1 THEN d.Currency ELSE 0 END,
           t.Kind, NULL::integer
      -- The customers' codes and names once a customer, not once a document.
      FROM (SELECT x.RecNo, x.RefFormal, x.CustomerCode, x.CustomerName FROM Sal.View_DefineCustomer x
             WHERE x.Company = p_company AND (p_party IS NULL OR x.RefFormal = p_party) OFFSET 0) c
      JOIN Sal.Tbl_HeadDocument h ON h.Company = p_company AND h.RefCustomer = c.RecNo
      JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
      CROSS JOIN LATERAL (SELECT CASE WHEN f.IndexSpecial = p_level THEN 2
                                      WHEN f.IndexSpecial = CASE p_level WHEN 2 THEN 3 ELSE 0 END THEN 3
                                  END AS Kind) t
      CROSS JOIN LATERAL (SELECT coalesce(sum(x.Qty * coalesce(x.CurRate, 0)), 0) AS Currency, count(*) AS n
                            FROM Sal.Tbl_DetailDocument x
                           WHERE x.Company = h.Company AND x.RefRecNo = h.RecNo) d
     WHERE h.Company = p_company AND t.Kind IS NOT NULL AND d.n > 0
       AND coalesce(h.IndexStatus, 0) <> 3
       AND coalesce(h.RefProcess <> ALL (p_hidden), true)
       AND (p_level = 2 OR h.RefForm = ANY (p_forms))
       AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
       AND (p_party IS NULL OR c.RefFormal = p_party)
    UNION ALL
    SELECT v.Party, coalesce(c.CustomerCode, f.CodeFormal)::varchar, coalesce(c.CustomerName, f.NameFormal)::varchar,
           h.RecNo, h.DocumentNo, h.DocumentDate::varchar,
           (CASE WHEN h.CodeDocumentSpecies = 103 THEN 'بابت سند افتتاحیه' ELSE 'سند عمومی' END)::varchar,
           concat(d.Des, ' - ', m.NameMoein)::varchar, coalesce(d.Debtor, 0), coalesce(d.Creditor, 0), 0, 0, 1,
           d.DRecNo
      FROM Tbl_Acc_HeadDocumentAccounting h
      JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      CROSS JOIN LATERAL (SELECT coalesce(d.RNPersona, d.RNCompany) AS Party) v
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = h.Company AND m.RecNo = d.RNMoein
      LEFT JOIN dbo.View_Acc_ListFormal f ON f.Company = h.Company AND f.RecNo = v.Party
                                         AND f.StateFormal = CASE WHEN d.RNPersona IS NOT NULL THEN 2 ELSE 3 END
      LEFT JOIN LATERAL (SELECT x.CustomerCode, x.CustomerName FROM Sal.View_DefineCustomer x
                          WHERE x.Company = h.Company AND x.RefFormal = v.Party ORDER BY x.RecNo LIMIT 1) c ON true
     WHERE h.Company = p_company AND v.Party IS NOT NULL
       AND (h.CodeDocumentSpecies = 100 OR h.CodeDocumentSpecies = 103 AND coalesce(h.SystemDocument, 0) = 0)
       AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
       AND (p_party IS NULL OR v.Party = p_party)
       AND Acc.Fun_IssuerVisible(h.Company, p_user, h.IssuantID)
       AND (EXISTS (SELECT 1 FROM Sal.Tbl_GroupCustomer g
                      JOIN Sal.Tbl_GroupCustomerDetail gd ON gd.Company = g.Company AND gd.RefGroup = g.RecNo
                      JOIN Sal.Tbl_DefineCustomer cc ON cc.Company = gd.Company AND cc.RecNo = gd.RefCustomer
                     WHERE g.Company = h.Company AND g.RefMoein2 = d.RNMoein AND cc.RefFormal = v.Party)
            OR EXISTS (SELECT 1 FROM Tbl_Clr_CellarKindMoein k
                        WHERE k.Company = h.Company AND d.RNMoein IN (k.RNMoein7, k.RNMoein8, k.RNMoein9)))
    UNION ALL
    SELECT c.RefFormal, c.CustomerCode::varchar, c.CustomerName::varchar, n.Id, n.Id, n.Date::varchar,
           'اعلامیه بدهکار بستانکار مشتری'::varchar, left(string_agg(concat(b.BelongName, '-', i.Des), ' '
                                                                  ORDER BY i.Id), 1000)::varchar,
           coalesce(sum(i.Amount) FILTER (WHERE b.IndexBelongType = 1), 0),
           coalesce(sum(i.Amount) FILTER (WHERE b.IndexBelongType = 2), 0),
           coalesce(sum(i.CurrencyAmount) FILTER (WHERE b.IndexBelongType = 1), 0),
           coalesce(sum(i.CurrencyAmount) FILTER (WHERE b.IndexBelongType = 2), 0),
           9, NULL::integer
      FROM Sal.Tbl_CustomerDebtorCreditor n
      JOIN Sal.Tbl_CustomerDebtorCreditorInfo i ON i.Company = n.Company AND i.RefId = n.Id
      JOIN Sal.Tbl_DefineBelong b ON b.Company = i.Company AND b.RecNo = i.RefBelong
      JOIN Sal.View_DefineCustomer c ON c.Company = n.Company AND c.RecNo = n.RefCustomer
     WHERE n.Company = p_company AND coalesce(n.StatusIndex, 0) > 1 AND b.IndexBelongType IN (1, 2)
       AND n.Date COLLATE "C" BETWEEN p_start AND p_end
       AND (p_party IS NULL OR c.RefFormal = p_party)
     GROUP BY c.RefFormal, c.CustomerCode, c.CustomerName, n.Id, n.Date
    UNION ALL
    SELECT w.RNFormal, coalesce(c.CustomerCode, f.CodeFormal)::varchar, coalesce(c.CustomerName, f.NameFormal)::varchar,
           w.RecNo, w.DocumentNo, w.DocumentDate::varchar, k.NameKind::varchar,
           ' بابت خرید'::varchar,
           CASE WHEN w.IndexDocument IN (1081, 1082) THEN a.Rial ELSE 0 END,
           CASE WHEN w.IndexDocument IN (1081, 1082) THEN 0 ELSE a.Rial END,
           CASE WHEN w.IndexDocument IN (1081, 1082) THEN a.Cur ELSE 0 END,
           CASE WHEN w.IndexDocument IN (1081, 1082) THEN 0 ELSE a.Cur END,
           CASE WHEN w.IndexDocument IN (1081, 1082) THEN 8 ELSE 7 END, NULL::integer
      FROM Tbl_Clr_HeadDocument w
      LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = w.Company AND k.IndexKind = w.IndexDocument
      LEFT JOIN LATERAL (SELECT x.CodeFormal, x.NameFormal FROM dbo.View_Acc_ListFormal x
                          WHERE x.Company = w.Company AND x.RecNo = w.RNFormal
                          ORDER BY x.StateFormal NOT IN (2, 3), x.StateFormal LIMIT 1) f ON true
      LEFT JOIN LATERAL (SELECT x.CustomerCode, x.CustomerName FROM Sal.View_DefineCustomer x
                          WHERE x.Company = w.Company AND x.RefFormal = w.RNFormal ORDER BY x.RecNo LIMIT 1) c ON true
      CROSS JOIN LATERAL (
          SELECT CASE WHEN w.IndexDocument IN (1081, 1082) AND w.IndexBase IN (1002, 1003)
                      THEN (SELECT coalesce(sum(e.Tot), 0) FROM Tbl_Clr_DetailDocument r
                              JOIN Tbl_Clr_CardexObject e ON e.Company = r.Company AND e.RefDRecNo = r.DRecNo
                             WHERE r.Company = w.Company AND r.RefRecNo = w.RecNo)
                      ELSE (SELECT coalesce(sum(coalesce(pr.Tot, 0) - coalesce(pr.Other, 0) + coalesce(pr.RialTax, 0)
                                                + coalesce(pr.RialToll, 0)), 0)
                              FROM Tbl_Clr_DetailDocument r
                              JOIN Tbl_Clr_DetailPrice pr ON pr.Company = r.Company AND pr.RefRecNo = r.DRecNo
                             WHERE r.Company = w.Company AND r.RefRecNo = w.RecNo) END AS Rial,
                 CASE WHEN w.IndexDocument IN (1081, 1082) AND w.IndexBase IN (1002, 1003)
                      THEN (SELECT coalesce(sum(e.TotValuta), 0) FROM Tbl_Clr_DetailDocument r
                              JOIN Tbl_Clr_CardexObject e ON e.Company = r.Company AND e.RefDRecNo = r.DRecNo
                             WHERE r.Company = w.Company AND r.RefRecNo = w.RecNo)
                      ELSE (SELECT coalesce(sum(pr.TotValuta), 0) FROM Tbl_Clr_DetailDocument r
                              JOIN Tbl_Clr_DetailPrice pr ON pr.Company = r.Company AND pr.RefRecNo = r.DRecNo
                             WHERE r.Company = w.Company AND r.RefRecNo = w.RecNo) END AS Cur) a
     WHERE w.Company = p_company AND w.IndexState > 2 AND w.RNFormal IS NOT NULL
       AND (w.IndexDocument IN (1002, 1003, 1169) AND w.IndexBase IS DISTINCT FROM 1169
            OR w.IndexDocument IN (1081, 1082))
       AND (p_cellars IS NULL OR w.RNCellar = ANY (p_cellars))
       AND w.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
       AND (p_party IS NULL OR w.RNFormal = p_party);

    -- The higher modules' lines through their own readers, when they are installed; the treasury's only of
    -- the documents whose issuer the user may see, as the vouchers.
    FOREACH v_reader SLICE 1 IN ARRAY ARRAY[
        ['exr', 'fun_partystatementrows',
         ' AND Acc.Fun_IssuerVisible($1, $5, (SELECT x.IssuantID FROM Tbl_Exr_HeadDocument x'
         ' WHERE x.Company = $1 AND x.RecNo = t.RecNo))'],
        ['dbo', 'fun_buy_partystatementrows', ''],
        ['dbo', 'fun_ass_partystatementrows', '']]
    LOOP
        CONTINUE WHEN to_regprocedure(format('%I.%I(integer, integer, character varying, character varying)',
                                             v_reader[1], v_reader[2])) IS NULL;
        RETURN QUERY EXECUTE format(
            'SELECT t.Party, coalesce(c.CustomerCode, f.CodeFormal)::varchar,'
            '       coalesce(c.CustomerName, f.NameFormal)::varchar, t.RecNo, t.DocumentNo, t.DocumentDate,'
            '       t.FormName, t.Des, t.Debtor, t.Creditor, t.vDebtor, t.vCreditor, t.ItemTag, t.DRecNo'
            '  FROM %I.%I($1, $2, $3, $4) t'
            '  LEFT JOIN LATERAL (SELECT x.CodeFormal, x.NameFormal FROM dbo.View_Acc_ListFormal x'
            '                      WHERE x.Company = $1 AND x.RecNo = t.Party'
            '                      ORDER BY x.StateFormal NOT IN (2, 3), x.StateFormal LIMIT 1) f ON true'
            '  LEFT JOIN LATERAL (SELECT x.CustomerCode, x.CustomerName FROM Sal.View_DefineCustomer x'
            '                      WHERE x.Company = $1 AND x.RefFormal = t.Party ORDER BY x.RecNo LIMIT 1) c ON true'
            ' WHERE t.Party IS NOT NULL', v_reader[1], v_reader[2]) || v_reader[3]
            USING p_company, p_party, p_start, p_end, p_user;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_StatementRows(integer, integer[], integer, integer[], varchar, varchar, integer,
                                             integer, integer[])
    FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_StatementRows IS
    'Statement lines of every trading party of a company. Called by Sal.SP_CustomerStatement, Sal.SP_CustomersStatement and Sal.SP_CustomerStatementDetails.';
