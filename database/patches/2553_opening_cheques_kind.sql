-- The opening received cheques are a kind of the opening-balance save too.
INSERT INTO Exr.Tbl_OpeningKinds (IndexDocument, MenuRight, NewRight, EditRight, DeleteRight, Rules, Used, Follow,
                                  FollowKinds)
VALUES (207, 209, 210, 211, 212, 'exr.fun_openingreceiptcheque', 'exr.fun_openingchequeused',
        'exr.sp_openinghandover', '{208}')
ON CONFLICT (IndexDocument) DO NOTHING;
