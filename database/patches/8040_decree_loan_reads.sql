-- Decree and loan amounts are read only with the rights that show or reckon them, as the payslips are
-- (Main.SP_HoldReads, policy Right_Read): the decrees' item amounts and their drafts', the monthly work
-- records' items, the payroll's loan requests and instalments, and the loan fund's requests, instalments and
-- bank statement rows. A decree's other columns stay open to the company (the chart, the time sheets, the
-- insurance and tax files read them); its total, SumFiats, is not granted to users at all: the decree list
-- and print sum the held items instead. The work record reads the month's instalments through
-- dbo.Fun_Fee_MonthInfoDue, the loan fund's windows whether a kind or a fund is lent under through
-- dbo.Fun_Loan_RequestsUse; the payslip run, the postings and the saves read as definers.
DO $$
DECLARE
    v_reports integer[] := '{641, 717, 757, 732, 710}';
    -- The decree windows (list, new, edit, delete, print design, drafts' approval) and the personnel window,
    -- whose scores view reckons with the decree's amounts.
    v_decrees integer[] := '{663, 667, 668, 669, 670, 772, 760, 771}';
    v_payslips integer[] := '{698, 699, 705}';
    -- Reserves, bonus and buy-backs; payments outside the work record.
    v_reserves integer[] := '{736, 737, 738, 739, 740, 701, 703}';
    -- The work record window with its saves, the time sheets.
    v_work integer[] := '{690, 13931, 13932, 13933, 13934, 13935, 13936, 13937, 13938, 13939, 726}';
    -- The loan requests (676-679) and the savings funds' windows (744-752); the loan fund's request report.
    v_loans integer[] := '{676, 677, 678, 679, 744, 745, 14120, 747, 748, 749, 750, 751, 752, 1394, 14080}';
    -- The loan fund: requests (1012, 14020-14026), bank statements and vouchers (1014, 14040-14042,
    -- 14070-14074), reports (1394, 14080).
    v_fund integer[] := '{1012, 14020, 14021, 14022, 14023, 14024, 14025, 14026, 1014, 14040, 14041, 14042,'
                        ' 14070, 14071, 14072, 14073, 14074, 1394, 14080}';
    v_table text;
BEGIN
    FOREACH v_table IN ARRAY ARRAY['tbl_fee_fiatitems', 'tbl_fee_tempfiatitems'] LOOP
        PERFORM Main.SP_HoldReads('dbo', v_table, v_decrees || v_payslips || v_reserves || v_reports);
    END LOOP;
    PERFORM Main.SP_HoldReads('dbo', 'tbl_fee_monthinfoitems', v_work || v_payslips || v_reserves || v_reports);
    FOREACH v_table IN ARRAY ARRAY['tbl_fee_requestloan', 'tbl_fee_debit'] LOOP
        PERFORM Main.SP_HoldReads('dbo', v_table, v_loans || v_reports);
    END LOOP;
    FOREACH v_table IN ARRAY ARRAY['tbl_loan_requestloan', 'tbl_loan_paymentloan'] LOOP
        PERFORM Main.SP_HoldReads('dbo', v_table, v_fund);
    END LOOP;
    PERFORM Main.SP_HoldReads('dbo', 'tbl_loan_detailfiles', '{1014, 14070, 14071, 14072, 14073, 14074}');
END $$;

-- Every column of the decrees and drafts but their total. A column added later is granted by its patch.
DO $$
DECLARE
    v_table text;
    v_columns text;
BEGIN
    FOREACH v_table IN ARRAY ARRAY['tbl_fee_fiatmaster', 'tbl_fee_tempfiatmaster'] LOOP
        SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO v_columns
          FROM pg_attribute a
         WHERE a.attrelid = format('dbo.%I', v_table)::regclass AND a.attnum > 0 AND NOT a.attisdropped
           AND a.attname <> 'sumfiats';
        EXECUTE format('REVOKE SELECT ON dbo.%I FROM tarvanel_user', v_table);
        EXECUTE format('GRANT SELECT (%s) ON dbo.%I TO tarvanel_user', v_columns, v_table);
    END LOOP;
END $$;
COMMENT ON COLUMN dbo.Tbl_Fee_FiatMaster.SumFiats IS
    'The sum of the decree''s item amounts, kept by its saves. Not readable by users: readers sum Tbl_Fee_FiatItems, held to the decree rights.';
COMMENT ON COLUMN dbo.Tbl_Fee_TempFiatMaster.SumFiats IS
    'The sum of the draft''s item amounts, kept by its saves. Not readable by users: readers sum Tbl_Fee_TempFiatItems, held to the decree rights.';
