// Every file the program can write reads back into the model that wrote it: random mechanisms
// made with the model's own edit operations are saved, opened and saved again.
#include "files/FileReaderWriterRig.h"
#include "files/uFileManager.h"
#include "gear/uLinkKind.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A mechanism grown by random edits as a user makes them: each step one operation of the model,
// followed by the change event the windows raise after it.
class TRandomEditor {
public:
    TRandomEditor(TFileRig& Rig, unsigned Seed) : FRig(Rig), FD(Rig.D()), FRandom(Seed) {
        FRig.Frame();
    }

    void Steps(int Count) {
        for (int I = 0; I < Count; ++I) {
            Step();
            FD.DataChanged();
        }
        FD.DeselectJoints();
        FD.DeselectLinks();
    }

private:
    int Below(int N) { return std::uniform_int_distribution<int>(0, N - 1)(FRandom); }
    double Coordinate() { return std::uniform_real_distribution<double>(-200, 200)(FRandom); }
    TJoint* NewJoint() {
        return Below(3) == 0 ? FRig.FrameJoint(Coordinate(), Coordinate())
                             : FRig.Joint(Coordinate(), Coordinate());
    }
    // A joint the mouse can reach, or a new one.
    TJoint* AnyJoint() {
        std::vector<TJoint*> Real;
        for (TJoint* J : FD.Joints())
            if (!J->IsVirtual())
                Real.push_back(J);
        return Real.empty() || Below(3) == 0 ? NewJoint() : Real[Below(int(Real.size()))];
    }
    // The joint, or a new one where the joint belongs to a slider: sliders that share joints
    // are settled by the reader into one place.
    TJoint* OffSliders(TJoint* J) { return FD.FindSliderOfJoint(J) ? NewJoint() : J; }
    template <class T> T* Pick(const std::vector<T*>& List) {
        return List.empty() ? nullptr : List[Below(int(List.size()))];
    }
    std::vector<TCustomLink*> Links(bool (*Wanted)(const TCustomLink*)) {
        std::vector<TCustomLink*> Found;
        for (TCustomLink* L : FD.Links())
            if (Wanted(L))
                Found.push_back(L);
        return Found;
    }
    static bool IsBar(const TCustomLink* L) { return AsBar(L) != nullptr; }
    static bool IsSlider(const TCustomLink* L) { return AsSlider(L) != nullptr; }
    static bool IsAny(const TCustomLink*) { return true; }

    void Step() {
        switch (Below(11)) {
        case 0: // a frame joint
            FRig.FrameJoint(Coordinate(), Coordinate());
            break;
        case 1: // a guide between two frame joints
            FRig.Link({FRig.FrameJoint(Coordinate(), 0), FRig.FrameJoint(Coordinate(), 0)});
            break;
        case 2: { // a bar or a plate
            TJoint* A = AnyJoint();
            TJoint* B = AnyJoint();
            if (A == B)
                B = NewJoint();
            if (Below(2) == 0)
                FRig.Link({A, B});
            else
                FRig.Link({A, B, NewJoint()});
            break;
        }
        case 3: // a coupler point
            if (TCustomLink* L = Pick(Links(IsBar)))
                L->AddJoint(FRig.Joint(Coordinate(), Coordinate()));
            break;
        case 4: // a slider on a bar, a plate or a guide
            if (TCustomLink* Slide = Pick(Links(IsBar))) {
                TSlider* S = FD.CreateSlider("Gleitstein", true);
                S->AddJoint(OffSliders(AnyJoint()));
                FD.ConnectSliderToLink(S, Slide);
            }
            break;
        case 5:
            AddDrive();
            break;
        case 6: { // renamed
            const char* Names[] = {"Führung", "Koppel <&\"'>", "", "  ß  ", "Glied"};
            if (Below(2) == 0) {
                if (TCustomLink* L = Pick(Links(IsAny)))
                    FD.RenamePart(*L, Names[Below(5)]);
            } else if (!FD.Joints().Empty()) {
                FD.RenamePart(*FD.Joints().Items(Below(FD.Joints().Count())), Names[Below(5)]);
            }
            break;
        }
        case 7: // renumbered as the dialogs do: to a number no other part has
            if (Below(2) == 0) {
                TCustomLink* L = Pick(Links(IsAny));
                const int Number = 1 + Below(12);
                if (L && !AsRack(L) && !FD.LinkIDExists(Number))
                    FD.Edit([L, Number] { return L->SetID(Number), true; });
            } else if (!FD.Joints().Empty()) {
                TJoint* J = FD.Joints().Items(Below(FD.Joints().Count()));
                const int Number = 1 + Below(30);
                if (!FD.JointIDExists(Number))
                    FD.Edit([J, Number] { return J->SetID(Number), true; });
            }
            break;
        case 8: // deleted
            if (Below(2) == 0)
                FD.DeleteLink(Pick(Links(IsAny)), false);
            else if (!FD.Joints().Empty())
                FD.DeleteJoint(FD.Joints().Items(Below(FD.Joints().Count())));
            break;
        case 9: { // merged
            TJoint* A = AnyJoint();
            TJoint* B = AnyJoint();
            if (OffSliders(A) == A && OffSliders(B) == B)
                FD.MergeJoints(A, B);
            FD.RemoveOrphans();
            break;
        }
        case 10: // separated
            if (TCustomLink* L = Pick(Links(IsBar)))
                if (TCustomLink* Other = Pick(Links(IsAny)); Other != L)
                    FD.SeparateLinks(L, Other);
            break;
        }
    }

    void AddDrive() {
        TDrive* Drive = nullptr;
        if (Below(2) == 0) {
            if (TSlider* S = AsSlider(Pick(Links(IsSlider))))
                if (FD.CanAddDriveToLink(S, true))
                    Drive = FD.AddSlidingDrive(S, true);
        } else if (Below(2) == 0) {
            for (TJoint* J : FD.Joints())
                if (FD.CanAddRotaryDrive(J, false)) {
                    Drive = FD.AddRotaryDrive(J, true);
                    break;
                }
        } else if (TCustomLink* L = Pick(Links(IsBar))) {
            if (FD.CanAddDriveToLink(L, false))
                Drive = FD.AddRotaryDriveToLink(L, true);
        }
        if (!Drive)
            return;
        Drive->SetIdentifier("Antrieb " + std::to_string(FD.Drives().Count()));
        Drive->SetIntervals(1 + Below(6));
        for (int I = 0; I < Drive->Intervals(); ++I)
            Drive->SetValue(I, std::uniform_real_distribution<double>(-1e3, 1e3)(FRandom));
    }

    TFileRig& FRig;
    TGearData& FD;
    std::mt19937 FRandom;
};

std::vector<std::string> Numbers(const TGearData& D) {
    std::vector<std::string> Shown;
    for (const TJoint* J : D.Joints())
        Shown.push_back("Gelenk " + std::to_string(J->ID()) + " - " + J->Identifier());
    for (const TCustomLink* L : D.Links())
        Shown.push_back("Glied " + std::to_string(L->ID()) + " - " + L->Identifier());
    return Shown;
}

TEST(FileRoundTripProperty, WhatTheProgramSavesComesBackAsSaved) {
    int Mechanisms = 0;
    for (unsigned Seed = 1; Seed <= 300; ++Seed) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        TFileRig Rig;
        TRandomEditor(Rig, Seed).Steps(5 + int(Seed % 40));
        ASSERT_TRUE(ModelIsConsistent(Rig.D()));
        if (Rig.D().IsEmpty())
            continue;
        ++Mechanisms;
        TFileManager Saver(Rig.D());
        ASSERT_TRUE(Saver.SaveAs(Rig.Dir.File("erste.kxw"))) << Saver.SaveRefusal();
        const std::string First = ReadFileText(Rig.Dir.File("erste.kxw"));

        TFileRig Other;
        TFileManager Reader(Other.D());
        ASSERT_TRUE(Reader.Open(Rig.Dir.File("erste.kxw")));
        EXPECT_TRUE(ModelIsConsistent(Other.D()));
        EXPECT_EQ(Numbers(Other.D()), Numbers(Rig.D()));
        EXPECT_EQ(Other.Parser.WriteDocumentText(true), Rig.Parser.WriteDocumentText(true));
        // The first change after opening finds nothing of the file to renumber or rename.
        Other.D().DataChanged();
        EXPECT_FALSE(Reader.IsModified());
        ASSERT_TRUE(Reader.SaveAs(Rig.Dir.File("zweite.kxw")));
        EXPECT_EQ(ReadFileText(Rig.Dir.File("zweite.kxw")), First);
    }
    EXPECT_GT(Mechanisms, 250);
}

} // namespace
